#!/usr/bin/env python3
"""Time from starting kostra in an empty folder to its title screen on an
80 x 25 pseudo-terminal (the whole title drawn), over 20 runs.

Usage: tools/measure_startup.py [path/to/kostra]
"""
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import tempfile
import termios
import time

program = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release/kostra")
times = []
for _ in range(20):
    folder = tempfile.mkdtemp()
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
            sys.exit("no title screen within 2 s")
        seen += os.read(fd, 65536)
    times.append((time.perf_counter() - start) * 1000)
    os.kill(pid, signal.SIGTERM)
    os.waitpid(pid, 0)
    os.close(fd)
times.sort()
print(f"start-up to title: median {times[len(times) // 2]:.1f} ms, fastest {times[0]:.1f} ms, slowest {times[-1]:.1f} ms")
