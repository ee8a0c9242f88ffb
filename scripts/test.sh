#!/bin/sh
# The test command. Installs what is missing (Debian 12), builds the host and
# the Windows presets, and runs every suite: the core's unit tests on Linux
# with AddressSanitizer and UBSan, a few seconds of each fuzz target, the
# static checks, then the Windows layer's tests and the end-to-end tests
# under Wine, and last the release: reproducible, signable, and still running
# under Wine once signed. Exits non-zero when anything fails.
# Results in JUnit form go to artifacts/test/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
started=$(date +%s)
# Prints how far the run has come, with the seconds since its start.
phase() { echo "test: $1 after $(($(date +%s) - started)) s"; }

scripts/install-deps.sh
phase "dependencies present"

jobs=$(nproc)
cmake --preset host >/dev/null
cmake --build --preset host -j "$jobs"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
phase "builds done"

# Wine needs an X display: without one, an Xvfb of our own, ended on exit.
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        # Let Wine's processes of the build's prefix end before their display goes.
        WINEPREFIX="$root/build/windows/wineprefix" timeout 20 wineserver -w 2>/dev/null || true
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -f "${display_file:-}"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
if [ -z "${DISPLAY:-}" ]; then
    display_file=$(mktemp)
    # Xvfb picks a free display and writes its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    scripts/wait-file.sh "$display_file" "$xvfb_pid" "test: Xvfb"
    DISPLAY=":$(head -n 1 "$display_file")"
    export DISPLAY
    echo "test: Xvfb on $DISPLAY"
fi

mkdir -p artifacts/test
status=0
ctest --preset host -j "$jobs" --output-on-failure --output-junit "$root/artifacts/test/host.xml" || status=1
phase "host tests done"
ctest --preset fuzz -j "$jobs" --output-on-failure --output-junit "$root/artifacts/test/fuzz.xml" || status=1
phase "fuzz smoke runs done"
scripts/static-checks.sh || status=1
phase "static checks done"
ctest --preset windows -j 2 --output-on-failure --output-junit "$root/artifacts/test/windows.xml" || status=1
phase "Windows tests done"
tests/release/release_test.sh build/windows || status=1
phase "release tests done"
if [ $status -eq 0 ]; then echo "test: all suites passed"; else echo "test: FAILED" >&2; fi
exit $status
