#!/bin/sh
# Runs a Windows program under Wine in a prefix of the build's own; ctest uses
# it as the cross-compiling emulator.
#   wine-run.sh PREFIX [PROGRAM.exe [ARGS...]]
# The prefix is created on first use (wineboot -i, about 15 s); a lock keeps
# parallel tests from creating it twice. Without a program it only makes sure
# the prefix exists. Needs an X display in $DISPLAY.
set -eu

prefix=$1
shift
case "$prefix" in
    /?*) ;;
    *) echo "wine-run: the prefix must be an absolute path: '$prefix'" >&2; exit 2 ;;
esac
if [ -z "${DISPLAY:-}" ]; then
    echo "wine-run: DISPLAY is not set; Wine needs an X display (scripts/test.sh starts Xvfb)" >&2
    exit 1
fi
export WINEPREFIX="$prefix"
export WINEDEBUG=-all

mkdir -p "$(dirname "$prefix")"
(
    flock 9
    if [ ! -f "$prefix/.wine-run-ready" ]; then
        rm -rf "$prefix"
        # No Mono or Gecko installer dialogs while the prefix is created.
        WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -i >/dev/null 2>&1
        # Without a window manager on the display, Wine waits 2 s for every
        # closing managed window; unmanaged windows close at once.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        touch "$prefix/.wine-run-ready"
    fi
) 9>"$prefix.lock"

[ $# -eq 0 ] && exit 0
exec wine "$@"
