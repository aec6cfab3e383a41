#!/usr/bin/env bash
# Installs the programs the ways a kitchen would and starts them from there:
#  1. `cmake --install` into a prefix of its own: kostra and vendix side by
#     side in bin/, the manual pages in share/man/man1/, the examples and
#     README in share/doc/kostra/;
#  2. `cpack -G DEB`: the package is named kostra, carries the project's
#     version, declares its run-time libraries, and once unpacked into a
#     scratch root (dpkg -x) holds both programs, whose libraries all
#     resolve there and which answer --version from there.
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
for f in bin/kostra bin/vendix share/man/man1/kostra.1 share/man/man1/vendix.1 share/doc/kostra/README.md; do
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
for f in usr/bin/kostra usr/bin/vendix usr/share/man/man1/kostra.1 usr/share/man/man1/vendix.1; do
  [ -f "$scratch/root/$f" ] || fail "the package lacks /$f"
done
for program in kostra vendix; do
  [ -x "$scratch/root/usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
  missing=$(ldd "$scratch/root/usr/bin/$program" | grep 'not found' || true)
  [ -z "$missing" ] || fail "$program lacks libraries: $missing"
  out=$("$scratch/root/usr/bin/$program" --version </dev/null) || fail "$program --version failed"
  echo "$out" | grep -q "$package_version" || fail "$program --version says: $out"
done
echo "kostra $package_version packaged, installed and started"
