#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quorrin, builds it, and plays or tests it.
#   ./dev.sh play [GAME OPTIONS]   install what is missing, build, start the game
#   ./dev.sh test                  install what is missing, build once, run every test
#   ./dev.sh test-all              the same, then again under the sanitizers, with
#                                  the fuzz targets: what CI runs
#
# test-all adds two builds: one under AddressSanitizer and
# UndefinedBehaviorSanitizer, built with clang, which also runs every fuzz
# target for a short while; and one under ThreadSanitizer. QUORRIN_TEST_BUILDS
# picks some of the three (test: "plain"; test-all: "plain sanitize threads").
set -euo pipefail
cd "$(dirname "$0")"

# Everything the game, its tests and its benchmarks need beyond a fresh
# machine's packages; each is named even where that machine has it.
PACKAGES=(
  cmake ninja-build g++ pkg-config           # the build
  clang libclang-rt-14-dev                   # the sanitizer builds and the fuzz targets
  qt6-base-dev qt6-svg-dev libgl-dev         # Qt; its CMake files ask for OpenGL's headers
  libsqlite3-dev libplist-dev                # the settings store, the story packs
  libgtest-dev libgmock-dev libbenchmark-dev # the tests and the benchmarks
  fontconfig fonts-dejavu-core               # Latin, Greek and Cyrillic letters in stories
  fonts-noto-color-emoji                     # emoji in stories, in colour
  fonts-wqy-microhei                         # Chinese, Japanese and Korean in stories
  xvfb xauth                                 # a virtual display: xvfb-run, the launch benchmark
  qt6-httpserver-dev qt6-websockets-dev      # quorrin-server, the shared leaderboard service (Qt's CMake
                                             # files for the HTTP server ask for WebSockets' too)
  libpq-dev                                  # quorrin-server's PostgreSQL engine (libpq)
  postgresql postgresql-common               # the PostgreSQL servers its tests start, each a throwaway
                                             # cluster in a folder of its own (initdb, pg_ctl)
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
# Every build here fails on a warning, so none creeps in unseen.
configure_and_build() {
  local dir="$1"
  shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORRIN_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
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
  test | test-all)
    install_missing
    default_builds="plain"
    [ "$command" = test-all ] && default_builds="plain sanitize threads"
    for variant in ${QUORRIN_TEST_BUILDS:-$default_builds}; do
      echo "== Tests in the $variant build"
      test_build "$variant"
    done
    ;;
  *)
    echo "usage: ./dev.sh play [--device phone|pad] [--profile DIR] | ./dev.sh test | ./dev.sh test-all" >&2
    exit 2
    ;;
esac
