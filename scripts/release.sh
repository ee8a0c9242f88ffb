#!/bin/sh
# The release: builds DURAgent.exe with the windows preset in a clean build
# folder and packs it, signed when SIGN_CERT and SIGN_KEY name a certificate
# and its key (a pkcs11: URI of a key in a token, with SIGN_PKCS11_MODULE and
# SIGN_PIN, or a PEM file for tests) and timestamped by SIGN_TSA, into
# dist/DURAgent-VERSION-win32.zip with its .sha256 (release-package.sh tells
# the details).
# The same commit gives the same bytes whatever the folder, clock, time zone,
# umask or user (a signature adds the same bytes too, unless SIGN_TSA adds a
# timestamp).
#   RELEASE_BUILD  the build folder, emptied first (default build/release)
#   RELEASE_DIST   where the zip goes (default dist)
#   SOURCE_DATE_EPOCH  the release's time; by default the commit's
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${RELEASE_BUILD:-build/release}
dist=${RELEASE_DIST:-dist}

scripts/install-deps.sh
scripts/release-package.sh --check-signing
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) || {
        echo "release: no git history here: set SOURCE_DATE_EPOCH to the source's time" >&2
        exit 1
    }
fi
export SOURCE_DATE_EPOCH

rm -rf "$build"
cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" --target DURAgent -j "$(nproc)" >/dev/null
exec scripts/release-package.sh "$build/program/DURAgent.exe" "$dist"
