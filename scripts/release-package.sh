#!/bin/sh
# Packs a built DURAgent.exe (with DURAgent.version beside it) into
# OUT/DURAgent-VERSION-win32.zip and its .sha256:
#   release-package.sh EXE OUT
# The zip holds DURAgent.exe, README.txt (CR LF) and SHA256SUMS, in this
# order, dated SOURCE_DATE_EPOCH, mode 644, without extra fields, so the same
# input gives the same bytes. With SIGN_CERT and SIGN_KEY (PEM files) the exe
# is signed first (Authenticode, SHA-256, signing time SOURCE_DATE_EPOCH),
# with an RFC 3161 timestamp from SIGN_TSA when it names a server.
set -eu
[ $# -eq 2 ] || { echo "usage: release-package.sh EXE OUT" >&2; exit 2; }
exe=$1
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
: "${SOURCE_DATE_EPOCH:?release-package: SOURCE_DATE_EPOCH must be set}"
version=$(cat "$(dirname "$exe")/DURAgent.version")
name="DURAgent-$version-win32"

mkdir -p "$out"
out=$(cd "$out" && pwd)
stage="$out/.$name.stage"
rm -rf "$stage"
mkdir -p "$stage"
trap 'rm -rf "$stage"' EXIT

# A certificate without its key, or a key without its certificate, is a
# mistake, not a wish for an unsigned release.
case "${SIGN_CERT:+cert}${SIGN_KEY:+key}" in
    cert | key)
        echo "release-package: SIGN_CERT and SIGN_KEY go together: set both, or neither" >&2
        exit 1 ;;
esac
if [ -n "${SIGN_CERT:-}" ]; then
    set -- -certs "$SIGN_CERT" -key "$SIGN_KEY" -h sha256 -n "WEXdur Agent" -time "$SOURCE_DATE_EPOCH"
    if [ -n "${SIGN_TSA:-}" ]; then
        set -- "$@" -ts "$SIGN_TSA"
    fi
    osslsigncode sign "$@" -in "$exe" -out "$stage/DURAgent.exe" >/dev/null
    echo "release: DURAgent.exe signed with $SIGN_CERT${SIGN_TSA:+, timestamped by $SIGN_TSA}"
else
    cp "$exe" "$stage/DURAgent.exe"
    echo "release: unsigned (no SIGN_CERT and SIGN_KEY)"
fi

# The Windows user's text, with its version and Windows line ends.
sed "s/@VERSION@/$version/g" "$root/packaging/README.txt" |
    awk '{ sub(/\r$/, ""); printf "%s\r\n", $0 }' >"$stage/README.txt"
(cd "$stage" && sha256sum DURAgent.exe README.txt >SHA256SUMS)

# Fixed order, mode, date (zip keeps local time, here UTC, in steps of two
# seconds: an odd second would be rounded up) and no extra fields.
chmod 644 "$stage"/*
touch -d "@$((SOURCE_DATE_EPOCH - SOURCE_DATE_EPOCH % 2))" "$stage"/*
rm -f "$out/$name.zip"
(cd "$stage" && TZ=UTC zip -X -D -q -9 "$out/$name.zip" DURAgent.exe README.txt SHA256SUMS)
(cd "$out" && sha256sum "$name.zip" >"$name.zip.sha256")
echo "release: $out/$name.zip"
