#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quorrin, builds it, and plays or tests it.
#   ./dev.sh play [GAME OPTIONS]   install what is missing, build, start the game
#   ./dev.sh test                  install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libsqlite3-dev libplist-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fontconfig fonts-dejavu-core
  xvfb xauth
)

install_missing() {
  local missing=()
  for package in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
      || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --parallel "$(nproc)"
}

command="${1:-}"
[ $# -gt 0 ] && shift
case "$command" in
  play)
    install_missing
    build
    exec build/src/quorrin "$@"
    ;;
  test)
    install_missing
    build
    build/src/quorrin packs check
    ctest --test-dir build --output-on-failure --timeout 600 "$@"
    ;;
  *)
    echo "usage: ./dev.sh play [--device phone|pad] [--profile DIR] | ./dev.sh test" >&2
    exit 2
    ;;
esac
