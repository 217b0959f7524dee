#!/usr/bin/env bash
# Runs the release command and checks what a user unzips: in each package exactly the folder
# Tarnwick/ with the exe of its build (PE32 for win32, PE32+ for win64) and 使用说明.txt, the
# usage text with a byte order mark and CR LF line ends, and the file name marked as UTF-8.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/package.sh >/dev/null
version=$(sed -n 's/^project(Tarnwick VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

guide=使用说明.txt
{ printf '\xef\xbb\xbf'; sed 's/\r*$/\r/' res/help.txt; } >"$work/expected-guide"
for arch in win32 win64; do
    package=$root/dist/Tarnwick-$version-$arch.zip
    [[ -f $package ]] || fail "no $package"
    mkdir "$work/$arch"
    (cd "$work/$arch" && LC_ALL=C.UTF-8 cmake -E tar xf "$package")
    entries=$(cd "$work/$arch" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
    [[ $entries == "./Tarnwick ./Tarnwick/Tarnwick.exe ./Tarnwick/$guide " ]] ||
        fail "$package holds $entries"
    cmp -s "$work/$arch/Tarnwick/Tarnwick.exe" "build/$arch/src/app/Tarnwick.exe" ||
        fail "$package: the exe is not the one built for $arch"
    cmp -s "$work/$arch/Tarnwick/$guide" "$work/expected-guide" ||
        fail "$package: $guide is not the usage text with a byte order mark and CR LF"
    # The general purpose flags of the guide's local header: bit 11 says the name is UTF-8.
    name_hex=$(printf 'Tarnwick/%s' "$guide" | od -An -tx1 | tr -d ' \n')
    header_hex=$(od -An -tx1 -v "$package" | tr -d ' \n' |
        { grep -o "504b0304.\{52\}$name_hex" || true; } | head -1)
    [[ -n $header_hex ]] || fail "$package: no entry named Tarnwick/$guide in UTF-8"
    (( (0x${header_hex:14:2}${header_hex:12:2} & 0x800) != 0 )) ||
        fail "$package: the guide's name is not marked as UTF-8"
    echo "ok: $package"
done
file_kind() { "$1-w64-mingw32-objdump" -p "$2" | sed -n 's/^Magic[[:space:]]*\(0[12]0b\).*/\1/p'; }
[[ $(file_kind i686 "$work/win32/Tarnwick/Tarnwick.exe") == 010b ]] || fail "win32 exe not PE32"
[[ $(file_kind x86_64 "$work/win64/Tarnwick/Tarnwick.exe") == 020b ]] || fail "win64 exe not PE32+"
