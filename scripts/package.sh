#!/usr/bin/env bash
# Builds both executables and writes the release packages dist/Tarnwick-VERSION-win32.zip and
# dist/Tarnwick-VERSION-win64.zip: each holds a folder Tarnwick/ with Tarnwick.exe and the usage
# text as 使用说明.txt (UTF-8 with a byte order mark and CR LF line ends, so Notepad opens it
# right on every Windows). The version is the project version in CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
version=$(sed -n 's/^project(Tarnwick VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || { echo "package: no project version in CMakeLists.txt" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p dist
for arch in win32 win64; do
    cmake --preset "$arch" >/dev/null
    cmake --build --preset "$arch" -j2 --target Tarnwick
    rm -rf "$stage/Tarnwick"
    mkdir "$stage/Tarnwick"
    cp "build/$arch/src/app/Tarnwick.exe" "$stage/Tarnwick/"
    { printf '\xef\xbb\xbf'; sed 's/\r*$/\r/' res/help.txt; } >"$stage/Tarnwick/使用说明.txt"
    package=$PWD/dist/Tarnwick-$version-$arch.zip
    rm -f "$package"
    # Under a UTF-8 locale the archive stores the Chinese file name as UTF-8 and marks it so.
    (cd "$stage" && LC_ALL=C.UTF-8 cmake -E tar cf "$package" --format=zip Tarnwick)
    echo "wrote $package"
done
