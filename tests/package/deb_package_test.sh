#!/usr/bin/env bash
# Installs the programs the ways a kitchen would and starts them from there:
#  1. `cmake --install` into a prefix of its own: kostra and vendix side by
#     side in bin/, the manual pages gzipped in share/man/man1/, the bash
#     completion of both in share/bash-completion/completions/, the
#     examples, README, copyright and changelog in share/doc/kostra/;
#  2. `cpack -G DEB`: the package is named kostra, carries the project's
#     version, declares its run-time libraries, and once unpacked into a
#     scratch root (dpkg -x) holds both programs, whose libraries all
#     resolve there and which answer --version from there; lintian finds no
#     error in it.
# Usage: deb_package_test.sh BUILD_DIR [VERSION]
# (VERSION is project()'s; while project() names none, the package's own
# version only has to be there.)
set -euo pipefail
build=$1
version=${2:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for f in bin/kostra bin/vendix share/man/man1/kostra.1.gz share/man/man1/vendix.1.gz share/doc/kostra/README.md \
         share/doc/kostra/copyright share/doc/kostra/changelog.gz share/bash-completion/completions/kostra \
         share/bash-completion/completions/vendix; do
  [ -f "$scratch/prefix/$f" ] || fail "cmake --install left out $f"
done
[ -x "$scratch/prefix/bin/vendix" ] || fail "vendix is not executable"

(cd "$build" && cpack -G DEB -B "$scratch/pkg" >/dev/null) || fail "cpack -G DEB failed"
deb=$(ls "$scratch"/pkg/*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = kostra ] || fail "package name is $(dpkg-deb -f "$deb" Package)"
package_version=$(dpkg-deb -f "$deb" Version)
if [ -n "$version" ]; then
  [ "$package_version" = "$version" ] || fail "package version is $package_version, not $version"
else
  [ -n "$package_version" ] || fail "the package has no version"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 'libncursesw6\|libncurses6' libtinfo6 libcairo2 fonts-dejavu-core; do
  echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done

dpkg -x "$deb" "$scratch/root"
for f in usr/bin/kostra usr/bin/vendix usr/share/man/man1/kostra.1.gz usr/share/man/man1/vendix.1.gz \
         usr/share/doc/kostra/copyright usr/share/doc/kostra/changelog.gz; do
  [ -f "$scratch/root/$f" ] || fail "the package lacks /$f"
done
for program in kostra vendix; do
  [ -x "$scratch/root/usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
  missing=$(ldd "$scratch/root/usr/bin/$program" | grep 'not found' || true)
  [ -z "$missing" ] || fail "$program lacks libraries: $missing"
  out=$("$scratch/root/usr/bin/$program" --version </dev/null) || fail "$program --version failed"
  echo "$out" | grep -q "$package_version" || fail "$program --version says: $out"
done
# The description is one text: no line of it starts with the ";" a CMake
# list would leave, and the maintainer is an address mail can reach.
description=$(dpkg-deb -f "$deb" Description)
if echo "$description" | grep -q '^ *;'; then fail "the description holds list separators: $description"; fi
maintainer=$(dpkg-deb -f "$deb" Maintainer)
if echo "$maintainer" | grep -qi 'localhost'; then fail "the maintainer is on localhost: $maintainer"; fi
gzip -t "$scratch/root/usr/share/man/man1/kostra.1.gz" || fail "kostra.1.gz is not gzip"
gzip -t "$scratch/root/usr/share/doc/kostra/changelog.gz" || fail "changelog.gz is not gzip"

# Lintian: no error (warnings and notes are shown, not failed on).
command -v lintian >/dev/null || fail "lintian is missing (tools/install-deps.sh installs it)"
lintian_out=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian found errors:
$lintian_out"
[ -z "$lintian_out" ] || echo "$lintian_out"
echo "kostra $package_version packaged, installed and started"
