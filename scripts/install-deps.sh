#!/usr/bin/env bash
# Installs every Debian package the suite needs to build, run and test,
# and the further packages named as arguments.
# Safe to run again: apt-get skips what is already installed.
# With SUITE_SKIP_INSTALL=1 it does nothing, for a machine already set up.
set -euo pipefail
[ "${SUITE_SKIP_INSTALL:-0}" = 1 ] && exit 0

packages=(
  build-essential cmake pkg-config
  qt6-base-dev
  libvtk9-dev
  libinsighttoolkit5-dev
  libtclap-dev
  libopenblas-serial-dev liblapacke-dev
  libgtest-dev
  xvfb xauth x11-utils fonts-dejavu-core
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
