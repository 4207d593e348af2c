#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quorrin, builds it, and plays or tests it.
#   ./dev.sh play [GAME OPTIONS]   install what is missing, build, start the game
#   ./dev.sh test                  install what is missing, build, run every test
#
# The tests run in three builds: the ordinary one; one under AddressSanitizer
# and UndefinedBehaviorSanitizer, built with clang, which also runs every fuzz
# target for a short while; and one under ThreadSanitizer. QUORRIN_TEST_BUILDS
# picks some of them (default: "plain sanitize threads").
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev
  libsqlite3-dev libplist-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fontconfig fonts-dejavu-core fonts-noto-color-emoji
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
  configure_and_build build
}

# configure_and_build DIR [CMAKE OPTIONS]
configure_and_build() {
  local dir="$1"
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

run_tests() {
  ctest --test-dir "$1" --output-on-failure --timeout 600 --parallel "$(nproc)"
}

test_build() {
  case "$1" in
    plain)
      build
      build/src/quorrin packs check --strict
      run_tests build
      ;;
    sanitize)
      configure_and_build build-asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DQUORRIN_SANITIZE=ON -DQUORRIN_FUZZ=ON -DQUORRIN_BENCH=OFF
      QUORRIN_KILL_ROUNDS=40 run_tests build-asan
      ;;
    threads)
      configure_and_build build-tsan -DQUORRIN_TSAN=ON -DQUORRIN_BENCH=OFF
      QUORRIN_KILL_ROUNDS=40 run_tests build-tsan
      ;;
    *)
      echo "unknown test build: $1 (plain, sanitize or threads)" >&2
      exit 2
      ;;
  esac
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
    for variant in ${QUORRIN_TEST_BUILDS:-plain sanitize threads}; do
      echo "== Tests in the $variant build"
      test_build "$variant"
    done
    ;;
  *)
    echo "usage: ./dev.sh play [--device phone|pad] [--profile DIR] | ./dev.sh test" >&2
    exit 2
    ;;
esac
