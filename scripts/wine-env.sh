# Sourced by the start and test scripts: a private wine prefix, a display, and the locales.
#   wine_env_prepare BUILD_DIR [own-display]
# Sets WINEPREFIX, WINEDEBUG, DISPLAY (starting an Xvfb of our own when asked or when none is
# set), LOCPATH, and registers a cleanup that stops only what was started here. Every step
# that fails says what failed and returns non-zero.
#   wine_env_use_prefix PREFIX [WINE64]
# Switches to another prefix (created with the given wine64, the machine's by default).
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
        WINEPREFIX="$prefix" "$WINESERVER" -k 2>/dev/null
    done
    [ -n "$TARNWICK_XVFB_PID" ] && kill "$TARNWICK_XVFB_PID" 2>/dev/null
    return 0
}

# Xvfb picks a free display itself and writes its number once it accepts connections.
wine_env_start_xvfb() {
    local numberFile
    numberFile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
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
