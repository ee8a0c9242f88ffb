#!/bin/sh
# The release's test: scripts/release.sh run twice, in two differently named
# source and build folders, with another clock, time zone, umask and locale
# (and, as root, another user), must give the same bytes; the release is
# checked entry by entry; a signed copy, made with a throwaway self-signed
# code-signing certificate, must verify, give back the unsigned bytes when
# its signature is removed, be reproducible itself, outlive its certificate
# when timestamped by a time-stamping server of the test's own, and still
# start under Wine with the same icon and version resource. A copy signed
# with a key made inside a fresh SoftHSM2 token (through PKCS#11) must verify
# and start under Wine too. A signed release without SIGN_TSA is refused.
#   tests/release/release_test.sh WINDOWS_BUILD
# WINDOWS_BUILD is the windows preset's build folder: its probe, stand-in main
# program and template Wine prefix serve the Wine check. Needs $DISPLAY-free
# Xvfb like the end-to-end tests (each starts its own).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
windows_build=$(cd "$1" && pwd)
work="$root/build/release-test"
checks="python3 -B $root/tests/release/release_checks.py"
started=$(date +%s)
phase() { echo "release test: $1 after $(($(date +%s) - started)) s"; }

rm -rf "$work"
mkdir -p "$work"
epoch=$(git log -1 --format=%ct)

# First: the repository itself, as a developer runs it.
(umask 022 && TZ=UTC LC_ALL=C RELEASE_BUILD="$work/build-a" RELEASE_DIST="$work/dist-a" \
    scripts/release.sh) >"$work/release-a.log"
cat "$work/release-a.log"
phase "first release built"

# Second: a copy of the source (no git: the time comes from SOURCE_DATE_EPOCH,
# as for a source archive) in a folder elsewhere, with a blank in its name,
# built under another name, 400 days and 14 time zones later, with umask 077,
# another locale and, as root, as another user.
other=$(mktemp -d /tmp/duragent-release-XXXXXX)
tsa_pid=""
cleanup() {
    if [ -n "$tsa_pid" ]; then kill "$tsa_pid" 2>/dev/null || true; fi
    rm -rf "$other"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
copy="$other/Another source copy"
other_build="$other/windows-release-build"
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard | xargs -0 sh -c '
    for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh | tar --null -T - -cf - | tar -xf - -C "$copy"
other_user=""
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
    chmod -R a+rX "$other"
    chown nobody "$other"
    if runuser -u nobody -- test -r "$copy/CMakeLists.txt"; then
        other_user="runuser -u nobody --"
    fi
fi
(umask 077 && cd "$copy" && $other_user env TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 \
    SOURCE_DATE_EPOCH="$epoch" RELEASE_BUILD="$other_build" RELEASE_DIST="$other/dist" \
    faketime -f +400d scripts/release.sh) >"$work/release-b.log"
phase "second release built${other_user:+ as nobody}"

zip_name=$(cd "$work/dist-a" && ls DURAgent-*-win32.zip)
if [ "$zip_name" != "DURAgent-$(cat "$work/build-a/program/DURAgent.version")-win32.zip" ]; then
    echo "release test: the zip is named $zip_name, not after the build's version" >&2
    exit 1
fi
echo "release test: $zip_name, $(wc -c <"$work/dist-a/$zip_name") bytes"
status=0
exe_a="$work/build-a/program/DURAgent.exe"
$checks same "$exe_a" "$other_build/program/DURAgent.exe" || status=1
$checks same "$work/dist-a/$zip_name" "$other/dist/$zip_name" || status=1
$checks same "$work/dist-a/$zip_name.sha256" "$other/dist/$zip_name.sha256" || status=1
$checks exe "$exe_a" "$root" "$work" "$copy" "$other" || status=1
$checks zip "$work/dist-a/$zip_name" "$exe_a" "$epoch" || status=1
$checks sums "$work/dist-a/$zip_name" || status=1
for log in release-a.log release-b.log; do
    if [ "$(grep -c unsigned "$work/$log")" -ne 1 ]; then
        echo "release test: $log does not say once that the release is unsigned" >&2
        status=1
    fi
done

# Signing, with a certificate made for this run.
key="$work/signing-key.pem"
cert="$work/signing-cert.pem"
# make_cert KEY CERT NAME KEY_USAGE EXTENDED_KEY_USAGE: self-signed, two days.
make_cert() {
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -keyout "$1" -out "$2" \
        -subj "/CN=$3" -addext "$4" -addext "$5" 2>/dev/null
}
code_signing="keyUsage=critical,digitalSignature extendedKeyUsage=codeSigning"
make_cert "$key" "$cert" "DURAgent release test" $code_signing
make_cert "$work/stranger-key.pem" "$work/stranger-cert.pem" "Somebody else" $code_signing
if SIGN_CERT="$cert" SIGN_TSA=none SOURCE_DATE_EPOCH="$epoch" \
    scripts/release-package.sh "$exe_a" "$work/dist-half" >/dev/null 2>&1; then
    echo "release test: a certificate without its key gave a release" >&2
    status=1
fi
# Without SIGN_TSA a signed release is refused, saying why, and leaves nothing.
if SIGN_CERT="$cert" SIGN_KEY="$key" SOURCE_DATE_EPOCH="$epoch" \
    scripts/release-package.sh "$exe_a" "$work/dist-no-tsa" >/dev/null 2>"$work/no-tsa.log"; then
    echo "release test: a signed release without SIGN_TSA was made" >&2
    status=1
elif ! grep -q "needs a timestamp.*certificate expires.*SIGN_TSA=none" "$work/no-tsa.log" ||
    [ -e "$work/dist-no-tsa/$zip_name" ]; then
    cat "$work/no-tsa.log"
    echo "release test: a signed release without SIGN_TSA was not refused with its reason" >&2
    status=1
fi
if SIGN_CERT="$cert" SIGN_KEY="$key" RELEASE_BUILD="$work/build-never" RELEASE_DIST="$work/dist-never" \
    scripts/release.sh >/dev/null 2>&1 || [ -e "$work/build-never" ]; then
    echo "release test: release.sh without SIGN_TSA did not stop before building" >&2
    status=1
fi
for run in 1 2; do
    tz=UTC; clock=+0d
    [ $run -eq 2 ] && tz=America/St_Johns && clock=+33d
    SIGN_CERT="$cert" SIGN_KEY="$key" SIGN_TSA=none SOURCE_DATE_EPOCH="$epoch" TZ=$tz \
        faketime -f $clock scripts/release-package.sh "$exe_a" "$work/dist-signed-$run"
done
$checks same "$work/dist-signed-1/$zip_name" "$work/dist-signed-2/$zip_name" || status=1
$checks sums "$work/dist-signed-1/$zip_name" || status=1
unzip_exe() {
    python3 -c 'import sys, zipfile; open(sys.argv[2], "wb").write(zipfile.ZipFile(sys.argv[1]).read("DURAgent.exe"))' "$@"
}
# check_signed ZIP FOLDER CERT OTHER_CERT WHAT: the zip's DURAgent.exe, put in
# FOLDER, verifies against CERT and not against OTHER_CERT, and is the
# unsigned build once its signature is removed.
check_signed() {
    mkdir -p "$2"
    unzip_exe "$1" "$2/DURAgent.exe"
    if ! osslsigncode verify -CAfile "$3" -in "$2/DURAgent.exe" >"$2/verify.log" 2>&1; then
        cat "$2/verify.log"
        echo "release test: $5 does not verify against its certificate" >&2
        status=1
    fi
    if osslsigncode verify -CAfile "$4" -in "$2/DURAgent.exe" >/dev/null 2>&1; then
        echo "release test: $5 verifies against another certificate" >&2
        status=1
    fi
    osslsigncode remove-signature -in "$2/DURAgent.exe" -out "$2/unsigned-again.exe" >/dev/null
    $checks same "$exe_a" "$2/unsigned-again.exe" || status=1
}
signed="$work/signed/DURAgent.exe"
check_signed "$work/dist-signed-1/$zip_name" "$work/signed" "$cert" "$work/stranger-cert.pem" "the signed copy"
echo "release test: signed DURAgent.exe $(wc -c <"$signed") bytes, sha256 $(sha256sum "$signed" | cut -d' ' -f1)"
phase "signing checked"

# Signing with a key that never leaves its token: a SoftHSM2 token made for
# this run (its own configuration and store), a key pair made inside it, a
# certificate for that key, and the release signed through PKCS#11.
token="$work/token"
mkdir -p "$token/store"
printf 'directories.tokendir = %s\nobjectstore.backend = file\nlog.level = ERROR\n' "$token/store" \
    >"$token/softhsm2.conf"
export SOFTHSM2_CONF="$token/softhsm2.conf"
module=/usr/lib/softhsm/libsofthsm2.so
pin=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
softhsm2-util --init-token --free --label "DURAgent release test" --pin "$pin" --so-pin "$pin$pin" >/dev/null
pkcs11-tool --module "$module" --token-label "DURAgent release test" --login --pin "$pin" \
    --keypairgen --key-type rsa:2048 --id 01 --label signing >/dev/null 2>&1
token_key="pkcs11:token=DURAgent%20release%20test;object=signing;type=private"
PKCS11_MODULE_PATH="$module" openssl req -new -x509 -days 2 -engine pkcs11 -keyform engine \
    -key "$token_key;pin-value=$pin" -subj "/CN=DURAgent release test token" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
    -out "$token/cert.pem" 2>/dev/null
# The key was made inside the token and can never be taken out of it.
if ! pkcs11-tool --module "$module" --token-label "DURAgent release test" --login --pin "$pin" \
    --list-objects --type privkey 2>/dev/null | grep -q "always sensitive, never extractable, local"; then
    echo "release test: the token's signing key is not one that never leaves it" >&2
    status=1
fi
for run in 1 2; do
    SIGN_PKCS11_MODULE="$module" SIGN_KEY="$token_key" SIGN_PIN="$pin" SIGN_CERT="$token/cert.pem" \
        SIGN_TSA=none SOURCE_DATE_EPOCH="$epoch" scripts/release-package.sh "$exe_a" "$work/dist-token-$run"
done
$checks same "$work/dist-token-1/$zip_name" "$work/dist-token-2/$zip_name" || status=1
$checks sums "$work/dist-token-1/$zip_name" || status=1
token_signed="$work/token-signed/DURAgent.exe"
check_signed "$work/dist-token-1/$zip_name" "$work/token-signed" "$token/cert.pem" "$cert" \
    "the copy signed in the token"
if SIGN_PKCS11_MODULE="$module" SIGN_KEY="$token_key" SIGN_PIN="wrong$pin" SIGN_CERT="$token/cert.pem" \
    SIGN_TSA=none SOURCE_DATE_EPOCH="$epoch" \
    scripts/release-package.sh "$exe_a" "$work/dist-token-wrong-pin" >/dev/null 2>&1 ||
    [ -e "$work/dist-token-wrong-pin/$zip_name" ]; then
    echo "release test: a wrong PIN gave a signed release" >&2
    status=1
fi
unset SOFTHSM2_CONF
echo "release test: token-signed DURAgent.exe $(wc -c <"$token_signed") bytes"
phase "signing in a token checked"

# A timestamp from a time-stamping server of the test's own keeps the signature
# valid after the certificate (two days) has expired; without one it is not.
tsa="$work/tsa"
mkdir -p "$tsa"
make_cert "$tsa/key.pem" "$tsa/cert.pem" "DURAgent release test time-stamping" \
    "keyUsage=critical,digitalSignature" "extendedKeyUsage=critical,timeStamping"
echo 01 >"$tsa/serial"
cat >"$tsa/openssl.cnf" <<CONFIG
[ tsa ]
default_tsa = release_test
[ release_test ]
serial = $tsa/serial
signer_cert = $tsa/cert.pem
signer_key = $tsa/key.pem
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256
accuracy = secs:1
ess_cert_id_alg = sha256
CONFIG
python3 -B tests/release/tsa.py "$tsa/openssl.cnf" "$tsa/port" &
tsa_pid=$!
scripts/wait-file.sh "$tsa/port" "$tsa_pid" "release test: the time-stamping server"
SIGN_CERT="$cert" SIGN_KEY="$key" SIGN_TSA="http://127.0.0.1:$(cat "$tsa/port")" \
    SOURCE_DATE_EPOCH="$epoch" scripts/release-package.sh "$exe_a" "$work/dist-timestamped"
kill "$tsa_pid"
wait "$tsa_pid" 2>/dev/null || true
tsa_pid=""
unzip_exe "$work/dist-timestamped/$zip_name" "$work/signed/timestamped.exe"
after_expiry=$(($(date +%s) + 10 * 86400))
if ! osslsigncode verify -CAfile "$cert" -TSA-CAfile "$tsa/cert.pem" -time "$after_expiry" \
    -in "$work/signed/timestamped.exe" >"$work/verify-timestamped.log" 2>&1; then
    cat "$work/verify-timestamped.log"
    echo "release test: the timestamped signature does not outlive its certificate" >&2
    status=1
fi
if osslsigncode verify -CAfile "$cert" -TSA-CAfile "$tsa/cert.pem" -time "$after_expiry" \
    -in "$signed" >/dev/null 2>&1; then
    echo "release test: a signature without timestamp verifies after its certificate expired" >&2
    status=1
fi
phase "timestamp checked"

# The signed copy under Wine.
(cd tests/e2e && python3 -B signed_test.py signed --work "$windows_build/tests-e2e" \
    --artifacts "$root/artifacts/e2e/release" --probe "$windows_build/tests-e2e/probe.exe" \
    --standin "$windows_build/wexdur-standin/WEXdur.exe" --agent "$signed" --unsigned "$exe_a") || status=1
(cd tests/e2e && python3 -B signed_test.py signed --work "$windows_build/tests-e2e" \
    --artifacts "$root/artifacts/e2e/release-token" --probe "$windows_build/tests-e2e/probe.exe" \
    --standin "$windows_build/wexdur-standin/WEXdur.exe" --agent "$token_signed" --unsigned "$exe_a") || status=1
phase "signed copies run under Wine"

if [ $status -eq 0 ]; then echo "release test: passed"; else echo "release test: FAILED" >&2; fi
exit $status
