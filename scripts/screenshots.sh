#!/usr/bin/env bash
# Renews the user guide's pictures in docs/images/: builds the 64-bit program and the tour that
# walks through it, runs the tour under wine64 on a display of our own and a Chinese locale (so
# the captions draw in a CJK font), and takes each picture the tour asks for from that display
# with ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j2 --target Tarnwick screenshot_tour

source scripts/wine-env.sh
wine_env_prepare "$root/build/win64" own-display
shots=$root/build/screenshots
rm -rf "$shots"
mkdir -p "$shots"

LC_ALL=zh_CN.UTF-8 "$WINE64" build/win64/tests/e2e/screenshot_tour.exe \
    build/win64/src/app/Tarnwick.exe "$shots" &
tour=$!
# The tour names each picture and its screen rectangle in NAME.rect and waits for NAME.png.
while kill -0 "$tour" 2>/dev/null; do
    for request in "$shots"/*.rect; do
        [ -e "$request" ] || continue
        name=$(basename "$request" .rect)
        # No time stamps in the file, so an unchanged window gives an unchanged picture.
        import -window root -crop "$(cat "$request")" +repage -strip \
            -define png:exclude-chunks=date,time "$shots/$name.new.png"
        mv "$shots/$name.new.png" "$shots/$name.png"
        rm "$request"
    done
    sleep 0.1
done
if ! wait "$tour"; then
    echo "The screenshot tour failed; docs/images/ is unchanged." >&2
    exit 1
fi
mkdir -p docs/images
cp "$shots"/*.png docs/images/
echo "Pictures renewed in docs/images/:"
ls docs/images
