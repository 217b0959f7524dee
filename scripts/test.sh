#!/usr/bin/env bash
# Builds all presets and runs every test layer: host unit tests (also under AddressSanitizer
# with UndefinedBehaviorSanitizer, and under ThreadSanitizer), the Windows tests and the
# end-to-end tests under wine64 (under a Chinese and a non-Chinese locale), the product
# checks of the 32-bit build, the same Windows and end-to-end tests of the 32-bit build under
# 32-bit wine where this machine can run it, and the fuzzers for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
# Folders of src/ include only from folders below them; needs no build.
python3 scripts/check-layers.py

for preset in host host-asan host-tsan win32 win64 fuzz; do
    cmake --preset "$preset" -DTARNWICK_FUZZ_SECONDS="${TARNWICK_FUZZ_SECONDS:-60}" >/dev/null
    cmake --build --preset "$preset" -j"$(nproc)"
done

ctest --preset host
ctest --preset host-asan
ctest --preset host-tsan
ctest --preset win32
bash scripts/test-package.sh

source scripts/wine-env.sh
wine_env_prepare "$root/build/win64" own-display
LC_ALL=zh_CN.UTF-8 ctest --preset win64
LC_ALL=en_US.UTF-8 ctest --preset win64 -L e2e
for dpi in 120 144 192; do
    LC_ALL=zh_CN.UTF-8 wine_env_run_at_dpi "$dpi" ctest --preset win64 -L layout
done

source scripts/wine32.sh
if wine32_prepare "$root/build/win32"; then
    wine32_use_prefix "$root/build/win32/wineprefix"
    export TARNWICK_WINE=$TARNWICK_WINE32
    LC_ALL=zh_CN.UTF-8 ctest --preset win32-wine
    LC_ALL=en_US.UTF-8 ctest --preset win32-wine -L e2e
    unset TARNWICK_WINE
fi

ctest --preset fuzz
