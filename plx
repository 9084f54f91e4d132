#!/usr/bin/env bash
# The project's one entry script.
#   ./plx run [ARGS...]     install what is missing, build everything (the sample database
#                           too, when it is missing), start the demonstration plxdemo; headless
#                           without --script it plays the walk script, writing a picture of
#                           each page into build/release/walk
#   ./plx gallery [ARGS...] the same set-up, then start the platform's gallery
#   ./plx test              install what is missing, build the test tree, run every test
#   ./plx bench [FILTER]    build the release tree and run the benchmarks properly
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"
jobs="$(nproc)"

install_packages() {
  local missing=()
  while read -r pkg _; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < packages.txt
  if ((${#missing[@]})); then
    echo "plx: installing ${missing[*]}"
    local sudo=""
    [[ "$(id -u)" != 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" </dev/null
  fi
}

configure() { # $1 tree name, $2 build type
  local dir="build/$1"
  if [[ ! -f "$dir/CMakeCache.txt" ]]; then
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE="$2" -DPLX_TREE="$1" >/dev/null
  fi
  echo "$dir"
}

build_release() {
  local dir; dir="$(configure release Release)"
  cmake --build "$dir" -j"$jobs" -- --no-print-directory "$@"
}

cmd="${1:-}"; shift || true
case "$cmd" in
  run)
    install_packages
    build_release
    demo="$root/build/release/demo/plxdemo"
    headless=0; script=0
    for a in "$@"; do
      [[ "$a" == --headless ]] && headless=1
      [[ "$a" == --script ]] && script=1
    done
    [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]] && headless=1
    if ((headless && !script)); then
      walk="$root/build/release/walk"
      mkdir -p "$walk"
      echo "plx: headless: playing the walk script; pictures of the pages go to $walk"
      cd "$walk"
      exec "$demo" "$@" --script "$root/tests/fixtures/demo/walk.txt"
    fi
    exec "$demo" "$@"
    ;;
  gallery)
    install_packages
    build_release
    exec "build/release/examples/gallery/gallery" "$@"
    ;;
  test)
    install_packages
    dir="$(configure test Debug)"
    cmake --build "$dir" -j"$jobs" -- --no-print-directory
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    cd "$dir" && ctest --output-on-failure -j"$jobs"
    ;;
  bench)
    install_packages
    build_release
    for b in build/release/bench/bench_*; do
      [[ -x "$b" ]] || continue
      echo "== $(basename "$b")"
      "$b" ${1:+--benchmark_filter="$1"}
    done
    ;;
  *)
    echo "usage: ./plx run [ARGS...] | ./plx gallery [ARGS...] | ./plx test | ./plx bench [FILTER]" >&2
    exit 2
    ;;
esac
