#!/bin/sh
# Installs what the builds and tests need on Debian 12. Quick when all is present.
set -eu

# clang with its runtime builds the fuzz targets; cppcheck and clang-tidy
# check src/. The release zips with zip and signs with osslsigncode; its test
# makes a certificate with openssl and moves the clock with faketime.
# Signing with a key in a token goes through the PKCS#11 engine of
# libengine-pkcs11-openssl; its test makes a SoftHSM2 token (softhsm2) and a
# key inside it with pkcs11-tool (opensc). Wine takes its ANSI code page from
# the locale: locales generates ja_JP.UTF-8 (code page 932).
PACKAGES="cmake g++ make python3 libgtest-dev googletest g++-mingw-w64-i686 wine wine32:i386 wine64
xvfb xdotool imagemagick clang libclang-rt-14-dev cppcheck clang-tidy
git zip osslsigncode openssl faketime softhsm2 libengine-pkcs11-openssl opensc
locales"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
if [ -n "$missing" ]; then
    echo "install-deps: installing:$missing"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        $SUDO dpkg --add-architecture i386
    fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi

# The Japanese locale for the Wine tests in code page 932, kept in
# /etc/locale.gen so that a later locale-gen keeps it too.
if ! locale -a 2>/dev/null | grep -qx 'ja_JP.utf8'; then
    echo "install-deps: generating the locale ja_JP.UTF-8"
    if ! grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'ja_JP.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
    $SUDO locale-gen >/dev/null
fi
