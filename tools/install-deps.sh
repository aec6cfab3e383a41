#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, only those missing,
# and only when run as root (elsewhere it lists what is missing and goes on).
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config libncurses-dev libgtest-dev libbenchmark-dev libvterm-dev
          libcairo2-dev fonts-dejavu-core poppler-utils dpkg-dev groff-base
          libcli11-dev libcsv-dev nlohmann-json3-dev lintian sqlite3 time clang-tidy clang-format)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "missing packages (install them as root): ${missing[*]}" >&2
fi
