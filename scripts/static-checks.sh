#!/bin/sh
# cppcheck and clang-tidy over src/, with the project's configuration.
# The core is checked with the host build's flags; the Windows layer and the
# program with the cross build's flags and the mingw-w64 headers.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

echo "== layers"
# The platform layer sees only itself: nothing under src/platform includes a
# file outside it (the core or the program above it), in whichever form, as
# a path from src/ or from the including file's folder.
python3 - <<'PY'
import pathlib, re, sys
src = pathlib.Path("src").resolve()
platform = src / "platform"
outside = []
for f in sorted(platform.rglob("*")):
    if not f.is_file():
        continue
    for number, line in enumerate(f.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        m = re.match(r'\s*#\s*include\s*[<"]([^">]+)[">]', line)
        if not m:
            continue
        found = [c.resolve() for c in (f.parent / m.group(1), src / m.group(1)) if c.is_file()]
        if any(not c.is_relative_to(platform) for c in found):
            outside.append("%s:%d: %s" % (f.relative_to(src.parent), number, line.strip()))
if outside:
    print("\n".join(outside))
    sys.exit("src/platform includes files outside src/platform")
PY
host_db=build/static-host
win_db=build/static-windows

cmake -S . -B "$host_db" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake -S . -B "$win_db" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake" >/dev/null
# Clang stops at the size options that only GCC knows: out of its view.
sed -i 's/ -fno-declone-ctor-dtor\| -fno-ipa-sra\| -fno-ipa-cp//g' "$win_db/compile_commands.json"

echo "== clang-format"
# The C++ sources keep the layout of .clang-format.
find src tests fuzz bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror

echo "== cppcheck"
# cppcheck 2.10 rejects identifiers with letters outside ASCII: it reads a
# copy in which each such letter is spelt as ASCII, line for line.
ascii=build/static-ascii
rm -rf "$ascii" && mkdir -p "$ascii"
python3 - "$ascii" <<'PY'
import pathlib, sys
out = pathlib.Path(sys.argv[1])
for f in pathlib.Path("src").rglob("*"):
    if f.suffix in (".h", ".cpp") and f.is_file():
        text = f.read_text(encoding="utf-8")
        text = "".join(c if ord(c) < 128 else "U%04X" % ord(c) for c in text)
        (out / f).parent.mkdir(parents=True, exist_ok=True)
        (out / f).write_text(text, encoding="ascii")
PY
(cd "$ascii" && cppcheck --quiet --error-exitcode=1 --std=c++20 --language=c++ \
    --enable=warning,performance,portability --inline-suppr \
    --suppress=missingIncludeSystem --suppress=unmatchedSuppression \
    -I src -D__MINGW32__ -D_WIN32 src)

echo "== clang-tidy (core)"
core=$(find src -name '*.cpp' -not -path 'src/platform/win32/*' -not -path 'src/program/*' | sort)
tidy() {
    # One file a process, two at a time; prints findings and fails on any.
    printf '%s\n' "$@" | xargs -P 2 -I{} sh -c \
        'out=$(clang-tidy --quiet '"$TIDY_ARGS"' "{}" 2>&1) || { printf "%s\n" "$out" | grep -v "warnings generated"; exit 1; }'
}
TIDY_ARGS="-p $host_db" tidy $core

echo "== clang-tidy (Windows layer and program)"
mingw_inc=$(ls -d /usr/lib/gcc/i686-w64-mingw32/*-win32/include/c++ | head -1)
win=$(find src/platform/win32 src/program -name '*.cpp' | sort)
TIDY_ARGS="-p $win_db --extra-arg=--target=i686-w64-mingw32 --extra-arg=-isystem$mingw_inc \
--extra-arg=-isystem$mingw_inc/i686-w64-mingw32 --extra-arg=-isystem/usr/i686-w64-mingw32/include" tidy $win
echo "static checks: clean"
