#!/bin/sh
# Packs a built DURAgent.exe (with DURAgent.version beside it) into
# OUT/DURAgent-VERSION-win32.zip and its .sha256:
#   release-package.sh EXE OUT
# The zip holds DURAgent.exe, README.txt (CR LF) and SHA256SUMS, in this
# order, dated SOURCE_DATE_EPOCH, mode 644, without extra fields, so the same
# input gives the same bytes. With SIGN_CERT (the certificate chain, PEM) and
# SIGN_KEY the exe is signed first (Authenticode, SHA-256, signing time
# SOURCE_DATE_EPOCH). SIGN_KEY is either a pkcs11: URI of a key in a token or
# HSM, reached through the PKCS#11 module SIGN_PKCS11_MODULE with the PIN in
# SIGN_PIN (given to the signer on its input, never on a command line), or a
# PEM key file, for tests. A signed release needs SIGN_TSA, the URL of an
# RFC 3161 time-stamping server, or SIGN_TSA=none to sign without a timestamp
# on purpose (tests).
set -eu

# Refuses what cannot give the release asked for, before anything is built.
check_signing() {
    # A certificate without its key, or a key without its certificate, is a
    # mistake, not a wish for an unsigned release.
    case "${SIGN_CERT:+cert}${SIGN_KEY:+key}" in
        cert | key)
            echo "release-package: SIGN_CERT and SIGN_KEY go together: set both, or neither" >&2
            exit 1 ;;
    esac
    case "${SIGN_PKCS11_MODULE:+module}:${SIGN_KEY:-}" in
        module:pkcs11:*) ;;
        module:*)
            echo "release-package: SIGN_PKCS11_MODULE goes with a key in the token: SIGN_KEY must be a pkcs11: URI" >&2
            exit 1 ;;
        :pkcs11:*)
            echo "release-package: a pkcs11: key needs SIGN_PKCS11_MODULE, the token's PKCS#11 module" >&2
            exit 1 ;;
    esac
    if [ -n "${SIGN_PKCS11_MODULE:-}" ] && [ ! -f "$SIGN_PKCS11_MODULE" ]; then
        echo "release-package: no PKCS#11 module at $SIGN_PKCS11_MODULE" >&2
        exit 1
    fi
    # An untimestamped signature dies with its certificate: Windows stops
    # trusting the program on the day the certificate expires.
    if [ -n "${SIGN_CERT:-}" ] && [ -z "${SIGN_TSA:-}" ]; then
        echo "release-package: a signed release needs a timestamp, or its signature becomes invalid when" \
            "the certificate expires: set SIGN_TSA to the URL of an RFC 3161 time-stamping server" \
            "(or SIGN_TSA=none to sign without one on purpose, for a test)" >&2
        exit 1
    fi
}

if [ $# -eq 1 ] && [ "$1" = --check-signing ]; then
    check_signing
    exit 0
fi
[ $# -eq 2 ] || { echo "usage: release-package.sh EXE OUT | release-package.sh --check-signing" >&2; exit 2; }
exe=$1
out=$2
root=$(cd "$(dirname "$0")/.." && pwd)
check_signing
: "${SOURCE_DATE_EPOCH:?release-package: SOURCE_DATE_EPOCH must be set}"
version=$(cat "$(dirname "$exe")/DURAgent.version")
name="DURAgent-$version-win32"

mkdir -p "$out"
out=$(cd "$out" && pwd)
stage="$out/.$name.stage"
rm -rf "$stage"
mkdir -p "$stage"
trap 'rm -rf "$stage"' EXIT

if [ -n "${SIGN_CERT:-}" ]; then
    tsa=$SIGN_TSA
    [ "$tsa" = none ] && tsa=""
    set -- -certs "$SIGN_CERT" -key "$SIGN_KEY" -h sha256 -n "WEXdur Agent" -time "$SOURCE_DATE_EPOCH"
    case "$SIGN_KEY" in
        pkcs11:*)
            engine="$(openssl version -e | sed -n 's/^ENGINESDIR: "\(.*\)"$/\1/p')/pkcs11.so"
            [ -f "$engine" ] || { echo "release-package: no PKCS#11 engine at $engine" >&2; exit 1; }
            set -- "$@" -pkcs11engine "$engine" -pkcs11module "$SIGN_PKCS11_MODULE"
            key_kind="a key in the token"
            ;;
        *) key_kind="a key file" ;;
    esac
    if [ -n "$tsa" ]; then
        set -- "$@" -ts "$tsa"
    fi
    if [ -n "${SIGN_PIN:-}" ]; then
        printf '%s' "$SIGN_PIN" | osslsigncode sign "$@" -readpass - -in "$exe" -out "$stage/DURAgent.exe" >/dev/null
    else
        osslsigncode sign "$@" -in "$exe" -out "$stage/DURAgent.exe" </dev/null >/dev/null
    fi
    if [ -n "$tsa" ]; then stamp="timestamped by $tsa"; else stamp="not timestamped (SIGN_TSA=none)"; fi
    echo "release: DURAgent.exe signed with $SIGN_CERT and $key_kind, $stamp"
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
