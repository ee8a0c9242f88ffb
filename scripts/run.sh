#!/bin/sh
# Builds the Windows program and shows it running under Wine: a program folder of
# the build's own (build/windows/run/DUR Agent/, with the stand-in main program
# beside the agent), a virtual desktop on $DISPLAY, or on an Xvfb of its own when
# there is no display, and the agent's tray icon with its menu.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# What is missing first, as the test command does: on a fresh machine this may
# be the first command run.
scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"

agent=build/windows/program/DURAgent.exe
standin=build/windows/wexdur-standin/WEXdur.exe
folder="build/windows/run/DUR Agent"
mkdir -p "$folder"
cp "$agent" "$folder/DURAgent.exe"
cp "$standin" "$folder/WEXdur.exe"
echo "run: program folder $root/$folder"
exec python3 -B tests/e2e/demo.py "$folder" build/windows/run/wineprefix artifacts/run
