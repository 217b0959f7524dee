#!/usr/bin/env bash
# Checks a built Tarnwick.exe: the expected PE kind (PE32 for i686, PE32+ for x86_64), the GUI
# subsystem, the embedded manifest, imports from system DLLs only, no symbols, the 32-bit
# product's size, and the version resource Explorer shows (file and product version, name,
# description).
#   check-product.sh EXE i686|x86_64 VERSION        (VERSION as major.minor.patch)
set -euo pipefail
exe=$1 arch=$2 version=$3
dump=$("$arch-w64-mingw32-objdump" -p "$exe")
fail() { echo "FAIL: $exe: $*"; exit 1; }
case $arch in
    i686) grep -q 'Magic[[:space:]]*010b' <<<"$dump" || fail "not a PE32 image" ;;
    x86_64) grep -q 'Magic[[:space:]]*020b' <<<"$dump" || fail "not a PE32+ image" ;;
esac
grep -q 'Subsystem[[:space:]]*00000002' <<<"$dump" || fail "not a GUI executable"
system_dlls=' kernel32.dll user32.dll gdi32.dll gdiplus.dll shell32.dll comctl32.dll ole32.dll
    oleaut32.dll advapi32.dll msvcrt.dll uxtheme.dll msimg32.dll shlwapi.dll imm32.dll
    winmm.dll dwmapi.dll version.dll '
while read -r dll; do
    lower=$(echo "$dll" | tr 'A-Z' 'a-z')
    [[ $system_dlls == *" $lower"[[:space:]]* ]] || fail "imports $dll, which is not a system DLL"
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump")
# The product is one small download; a larger one means symbols, debug information or a
# dragged-in library got in.
max_i686_bytes=$((600 * 1024))
size=$(stat -c %s "$exe")
[[ $arch != i686 || $size -le $max_i686_bytes ]] ||
    fail "is $size bytes, more than the $max_i686_bytes allowed"
grep -q 'symbols stripped' <<<"$dump" || fail "carries symbols"
grep -q "\.rsrc" <<<"$("$arch-w64-mingw32-objdump" -h "$exe")" || fail "has no resources"
grep -aq 'Microsoft.Windows.Common-Controls' "$exe" || fail "has no common controls manifest"
grep -aq 'PerMonitorV2' "$exe" || fail "is not per-monitor DPI aware"

# The version resource's texts, read as the UTF-16 strings they are: each value follows its key.
value_of() {
    "$arch-w64-mingw32-strings" -el "$exe" | sed -n "/^$1\$/{n;p;q}"
}
[[ $(value_of FileVersion) == "$version" ]] || fail "file version is not $version"
[[ $(value_of ProductVersion) == "$version" ]] || fail "product version is not $version"
[[ $(value_of ProductName) == Tarnwick ]] || fail "product name is not Tarnwick"
[[ $(value_of FileDescription) == Tarnwick* ]] || fail "has no file description"
# The fixed part after its signature FEEF04BD: struct version, then the file version as
# major<<16|minor, patch<<16|build.
signature=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$exe" | head -1 | cut -d: -f1)
[[ -n $signature ]] || fail "has no version resource"
read -r high low < <(od -An -tu4 -j $((signature + 8)) -N 8 "$exe")
fixed="$((high >> 16)).$((high & 0xffff)).$((low >> 16))"
[[ $fixed == "$version" && $((low & 0xffff)) -eq 0 ]] || fail "fixed file version is not $version.0"

echo "ok: $exe is a $arch GUI executable of version $version importing only system DLLs"
