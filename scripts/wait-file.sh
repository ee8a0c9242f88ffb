#!/bin/sh
# Waits until a starting process has written FILE (not empty), for up to 10 s;
# fails at once when the process ends first.
#   wait-file.sh FILE PID WHAT     (WHAT names the process in the message)
set -eu
tries=0
until [ -s "$1" ]; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ] || ! kill -0 "$2" 2>/dev/null; then
        echo "$3 did not start" >&2
        exit 1
    fi
    sleep 0.1
done
