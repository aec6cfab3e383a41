#!/usr/bin/env python3
"""Time from starting a program in an empty folder to its title screen on an
80 x 25 pseudo-terminal (the whole title drawn), over 20 runs each.

With more than one program, the last is the anchor (build/dev/bench/
kostra_minimal_curses: the least a C++ program on ncursesw does to show a
screen): the programs are started in turn, run for run, so all meet the same
load, and the ratio of each one's median to the anchor's is printed (and of
the fastest runs, which a busy machine disturbs least).

Usage: tools/measure_startup.py [PROGRAM ... [ANCHOR]] [--runs N]
"""
import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time


def start_up_ms(program):
    folder = tempfile.mkdtemp()
    try:
        start = time.perf_counter()
        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.chdir(folder)
            os.environ.update(TERM="xterm-256color", LANG="C.UTF-8")
            os.execv(program, [program])
        seen = b""
        while b"continue" not in seen:  # the last words drawn on the title screen
            ready, _, _ = select.select([fd], [], [], 2)
            if not ready:
                sys.exit(f"{program}: no title screen within 2 s")
            seen += os.read(fd, 65536)
        elapsed = (time.perf_counter() - start) * 1000
        os.kill(pid, signal.SIGTERM)
        os.waitpid(pid, 0)
        os.close(fd)
        return elapsed
    finally:
        shutil.rmtree(folder, ignore_errors=True)


args = sys.argv[1:]
runs = 20
if "--runs" in args:
    at = args.index("--runs")
    runs = int(args[at + 1])
    del args[at:at + 2]
programs = [os.path.abspath(p) for p in (args or ["build/release/kostra"])]
times = {p: [] for p in programs}
for _ in range(runs):
    for p in programs:
        times[p].append(start_up_ms(p))
medians = {}
for p in programs:
    t = sorted(times[p])
    medians[p] = t[len(t) // 2]
    print(f"{os.path.basename(p)}: start-up to title: median {medians[p]:.1f} ms, "
          f"fastest {t[0]:.1f} ms, slowest {t[-1]:.1f} ms")
anchor = programs[-1]
for p in programs[:-1]:
    print(f"ratio {os.path.basename(p)} / {os.path.basename(anchor)}: {medians[p] / medians[anchor]:.2f} "
          f"(of the fastest runs: {min(times[p]) / min(times[anchor]):.2f})")
