#!/usr/bin/env bash
# Runs one Windows test program under wine in the environment the test script prepared:
# wine64, or the loader TARNWICK_WINE names (the 32-bit one for the 32-bit build).
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
    echo "wine-run.sh: run the Windows tests through scripts/test.sh (needs WINEPREFIX and DISPLAY)" >&2
    exit 2
fi
exec "${TARNWICK_WINE:-/usr/lib/wine/wine64}" "$@"
