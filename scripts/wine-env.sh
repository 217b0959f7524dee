# Sourced by the start and test scripts: a private wine prefix, a display, and the locales.
#   wine_env_prepare BUILD_DIR [own-display]
# Sets WINEPREFIX, WINEDEBUG, DISPLAY (starting an Xvfb of our own when asked or when none is
# set), LOCPATH, and registers a cleanup that stops only what was started here. Every step
# that fails says what failed and returns non-zero.
#   wine_env_use_prefix PREFIX [WINE64]
# Switches to another prefix (created with the given wine64, the machine's by default).
#   wine_env_run_at_dpi DPI COMMAND...
# Runs the command in a prefix whose display scaling is DPI (96 = 100 %, 144 = 150 %), on an
# Xvfb of its own as large in pixels as that scaling asks.
WINE64=/usr/lib/wine/wine64
# Called by path: the wine64 package alone puts no wineserver on PATH.
WINESERVER=/usr/lib/wine/wineserver
TARNWICK_XVFB_PID=""
TARNWICK_PREFIXES=()

wine_env_fail() {
    echo "wine environment: $*" >&2
    return 1
}

wine_env_cleanup() {
    local prefix
    for prefix in "${TARNWICK_PREFIXES[@]}"; do
        # A server that has already ended is fine: under errexit its failure would end the
        # script that sourced this with an error after every test passed.
        WINEPREFIX="$prefix" "$WINESERVER" -k 2>/dev/null || true
    done
    [ -n "$TARNWICK_XVFB_PID" ] && kill "$TARNWICK_XVFB_PID" 2>/dev/null
    return 0
}

# Xvfb picks a free display itself and writes its number once it accepts connections.
#   wine_env_start_xvfb [WIDTHxHEIGHTxDEPTH]
wine_env_start_xvfb() {
    local numberFile screen=${1:-1280x1024x24}
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
    TARNWICK_XVFB_PID=$!
    for _ in $(seq 300); do
        [ -s "$numberFile" ] && break
        kill -0 "$TARNWICK_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    local number
    number=$(tr -dc 0-9 <"$numberFile")
    rm -f "$numberFile"
    if [ -z "$number" ] || ! kill -0 "$TARNWICK_XVFB_PID" 2>/dev/null; then
        TARNWICK_XVFB_PID=""
        wine_env_fail "Xvfb did not start"
        return 1
    fi
    export DISPLAY=":$number"
}

wine_env_locales() {
    local locale
    for locale in zh_CN en_US; do
        [ -d "$LOCPATH/$locale.UTF-8" ] && continue
        mkdir -p "$LOCPATH"
        localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" ||
            { wine_env_fail "localedef could not build $locale.UTF-8 in $LOCPATH"; return 1; }
    done
}

wine_env_use_prefix() {
    local prefix=$1 wine64=${2:-$WINE64}
    export WINEPREFIX=$prefix
    TARNWICK_PREFIXES+=("$prefix")
    [ -f "$prefix/.tarnwick-ready" ] && return 0
    rm -rf "$prefix"
    mkdir -p "$prefix"
    # Created under a Chinese locale, the prefix links a CJK font for the captions.
    LC_ALL=zh_CN.UTF-8 "$wine64" wineboot -i >"$prefix.log" 2>&1 ||
        { wine_env_fail "wineboot failed for $prefix (log: $prefix.log)"; return 1; }
    # Without a window manager, hiding a managed window stalls the UI thread for seconds.
    "$wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$prefix.log" 2>&1 ||
        { wine_env_fail "reg add failed for $prefix (log: $prefix.log)"; return 1; }
    WINEPREFIX="$prefix" "$WINESERVER" -w
    [ -f "$prefix/drive_c/windows/system32/kernel32.dll" ] ||
        { wine_env_fail "$prefix has no system32 after wineboot (log: $prefix.log)"; return 1; }
    touch "$prefix/.tarnwick-ready"
}

wine_env_prepare() {
    local build_dir=$1 own_display=${2:-}
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export LOCPATH="$build_dir/locale"
    trap wine_env_cleanup EXIT
    if [ -n "$own_display" ] || [ -z "${DISPLAY:-}" ]; then
        [ -z "$own_display" ] && echo "No display is set: starting an Xvfb of our own."
        wine_env_start_xvfb || return 1
    fi
    wine_env_locales || return 1
    wine_env_use_prefix "$build_dir/wineprefix"
}

# Display scaling: wine reads HKCU\Control Panel\Desktop LogPixels when a process starts, so
# each DPI gets a prefix of its own, made once from the prepared one (its files linked, not
# copied) with LogPixels set. Prints the prefix.
wine_env_dpi_prefix() {
    local dpi=$1 prefix="$WINEPREFIX-dpi$1"
    [ -f "$prefix/.tarnwick-ready" ] && { echo "$prefix"; return 0; }
    rm -rf "$prefix"
    cp -al "$WINEPREFIX" "$prefix" || { wine_env_fail "could not link $WINEPREFIX to $prefix"; return 1; }
    # wineserver writes the registry files anew: each prefix needs copies of its own.
    rm -f "$prefix"/*.reg "$prefix/.tarnwick-ready"
    cp -p "$WINEPREFIX"/*.reg "$prefix"/
    WINEPREFIX="$prefix" "$WINE64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
        /t REG_DWORD /d "$dpi" /f >"$prefix.log" 2>&1 ||
        { wine_env_fail "reg add LogPixels failed for $prefix (log: $prefix.log)"; return 1; }
    WINEPREFIX="$prefix" "$WINESERVER" -w
    touch "$prefix/.tarnwick-ready"
    echo "$prefix"
}

wine_env_run_at_dpi() {
    local dpi=$1 prefix status=0 outer_display=${DISPLAY:-} outer_xvfb=$TARNWICK_XVFB_PID
    shift
    prefix=$(wine_env_dpi_prefix "$dpi") || return 1
    # The screen the tests are written for, 1280x1024 at 96 DPI, in the pixels of this DPI.
    wine_env_start_xvfb "$((1280 * dpi / 96))x$((1024 * dpi / 96))x24" || return 1
    WINEPREFIX="$prefix" "$@" || status=$?
    # Either may have ended by itself already.
    WINEPREFIX="$prefix" "$WINESERVER" -k 2>/dev/null || true
    kill "$TARNWICK_XVFB_PID" 2>/dev/null || true
    TARNWICK_XVFB_PID=$outer_xvfb
    export DISPLAY=$outer_display
    return $status
}
