#!/bin/sh
# The benchmark: builds the Windows programs and measures under Wine the
# agent's start-up and idle cost against the floor tray program, then the file
# work (line rewrite, language scan) against a plain copy. Prints two
# tables; asserts nothing. About 15 minutes with the defaults.
#
#   bench/run.sh [--pairs N] [--idle SECONDS]     (defaults: 10 pairs, 30 s)
#   BENCH_BUILD=build/x bench/run.sh              (build directory, default build/bench-win)
set -eu
cd "$(dirname "$0")/.."
build=${BENCH_BUILD:-build/bench-win}
cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" -j2 --target DURAgent DURFloor DURWatch DURFileBench probe >/dev/null
exec python3 bench/bench.py --work "$build/bench-work" --agent "$build/program/DURAgent.exe" \
    --floor "$build/bench/DURFloor.exe" --watch "$build/bench/DURWatch.exe" \
    --probe "$build/tests-e2e/probe.exe" --filework "$build/bench/DURFileBench.exe" "$@"
