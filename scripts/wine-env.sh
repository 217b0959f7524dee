# Sourced by the start and test scripts: a private wine prefix, a display, and the locales.
#   wine_env_prepare BUILD_DIR [own-display]
# Sets WINEPREFIX, WINEDEBUG, DISPLAY (starting an Xvfb of our own when asked or when none is
# set), LOCPATH, and registers a cleanup that stops only what was started here.
WINE64=/usr/lib/wine/wine64
# Called by path: the wine64 package alone puts no wineserver on PATH.
WINESERVER=/usr/lib/wine/wineserver
TARNWICK_XVFB_PID=""

wine_env_cleanup() {
    [ -n "${WINEPREFIX:-}" ] && WINEPREFIX="$WINEPREFIX" "$WINESERVER" -k 2>/dev/null || true
    [ -n "$TARNWICK_XVFB_PID" ] && kill "$TARNWICK_XVFB_PID" 2>/dev/null || true
}

wine_env_start_xvfb() {
    local n
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
        # Room for the editor at 200 % display scaling (1648x1070 at 200,120).
        Xvfb ":$n" -screen 0 2560x1600x24 -nolisten tcp >/dev/null 2>&1 &
        TARNWICK_XVFB_PID=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$n" ] && break
            sleep 0.1
        done
        export DISPLAY=":$n"
        return 0
    done
    echo "no free X display found" >&2
    return 1
}

wine_env_prepare() {
    local build_dir=$1 own_display=${2:-}
    export WINEPREFIX="$build_dir/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export LOCPATH="$build_dir/locale"
    if [ -n "$own_display" ] || [ -z "${DISPLAY:-}" ]; then
        [ -z "$own_display" ] && echo "No display is set: starting an Xvfb of our own."
        wine_env_start_xvfb
    fi
    trap wine_env_cleanup EXIT
    if [ ! -d "$LOCPATH/zh_CN.UTF-8" ]; then
        mkdir -p "$LOCPATH"
        localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" 2>/dev/null || true
        localedef -i en_US -f UTF-8 "$LOCPATH/en_US.UTF-8" 2>/dev/null || true
    fi
    if [ ! -f "$WINEPREFIX/.tarnwick-ready" ]; then
        mkdir -p "$WINEPREFIX"
        # Created under a Chinese locale, the prefix links a CJK font for the captions.
        LC_ALL=zh_CN.UTF-8 "$WINE64" wineboot -i >/dev/null 2>&1 || true
        # Without a window manager, hiding a managed window stalls the UI thread for seconds.
        "$WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
        WINEPREFIX="$WINEPREFIX" "$WINESERVER" -w
        touch "$WINEPREFIX/.tarnwick-ready"
    fi
}

# Display scaling: wine reads HKCU\Control Panel\Desktop LogPixels when a process starts, so
# each DPI gets a prefix of its own, made once from the prepared one (its files linked, not
# copied) with LogPixels set.
#   wine_env_run_at_dpi DPI COMMAND...
# Runs the command with WINEPREFIX naming that prefix and stops the prefix's wineserver after.
wine_env_dpi_prefix() {
    local dpi=$1 prefix="$WINEPREFIX-dpi$1"
    if [ ! -f "$prefix/.tarnwick-ready" ]; then
        rm -rf "$prefix"
        cp -al "$WINEPREFIX" "$prefix"
        # wineserver rewrites the registry files in place: each prefix needs its own.
        rm -f "$prefix"/*.reg "$prefix/.tarnwick-ready"
        cp -p "$WINEPREFIX"/*.reg "$prefix"/
        WINEPREFIX="$prefix" "$WINE64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
            /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        WINEPREFIX="$prefix" "$WINESERVER" -w
        touch "$prefix/.tarnwick-ready"
    fi
    echo "$prefix"
}

wine_env_run_at_dpi() {
    local dpi=$1 prefix status=0
    shift
    prefix=$(wine_env_dpi_prefix "$dpi")
    WINEPREFIX="$prefix" "$@" || status=$?
    WINEPREFIX="$prefix" "$WINESERVER" -k 2>/dev/null || true
    return $status
}
