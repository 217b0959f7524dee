# Sourced by the test script: 32-bit wine beside the machine's wine64, unpacked into the build
# tree so no package of the machine is changed or upgraded.
#   wine32_prepare BUILD_DIR
# Decides how this machine runs i386 programs (natively; through qemu's user-mode emulation
# only when TARNWICK_WINE32_MODE=qemu asks, since under it windows fail to open now and then
# and qemu itself crashes), prints one line saying which way the 32-bit tests run or why they
# cannot, and returns 1 when they cannot. On success TARNWICK_WINE32 names the 32-bit loader and
# TARNWICK_WINE32_WINE64 the wine64 beside it, and LD_LIBRARY_PATH reaches the i386 libraries.

# Debian's wine32 must be the very version of the installed wine64: both share one prefix
# and one wineserver.
wine32_apt() {
    local state=$1
    shift
    apt-get -o APT::Architectures::=amd64 -o APT::Architectures::=i386 \
        -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache" \
        -o Debug::NoLocking=1 -o APT::Sandbox::User=root "$@"
}

# A 96-byte i386 program that exits with 42: the kernel either runs it or refuses it.
wine32_write_probe() {
    local probe=$1/i386-probe
    printf '\177ELF\001\001\001\000\000\000\000\000\000\000\000\000' >"$probe"
    printf '\002\000\003\000\001\000\000\000\124\200\004\010\064\000\000\000' >>"$probe"
    printf '\000\000\000\000\000\000\000\000\064\000\040\000\001\000\000\000\000\000\000\000' >>"$probe"
    printf '\001\000\000\000\000\000\000\000\000\200\004\010\000\200\004\010' >>"$probe"
    printf '\140\000\000\000\140\000\000\000\005\000\000\000\000\020\000\000' >>"$probe"
    printf '\270\001\000\000\000\273\052\000\000\000\315\200' >>"$probe"
    chmod +x "$probe"
}

# Downloads the i386 packages wine32 needs (and the tools to adapt them) into $dir/debs.
wine32_download() {
    local dir=$1 state=$1/apt version
    mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$dir/debs"
    version=$(dpkg-query -W -f='${Version}' wine64) || {
        echo "wine32: wine64 is not installed" >&2
        return 1
    }
    wine32_apt "$state" update -qq || {
        echo "wine32: apt-get update of the i386 package lists failed" >&2
        return 1
    }
    # Simulated on the machine's own status: the i386 packages it lists are what to unpack;
    # its upgrades of amd64 packages are exactly what unpacking privately avoids.
    wine32_apt "$state" -s install --no-install-recommends "wine32:i386=$version" >"$dir/plan" || {
        echo "wine32: apt cannot resolve wine32:i386=$version" >&2
        return 1
    }
    sed -n 's/^Inst \([^ ]*:i386\) [^(]*(\([^ ]*\) .*/\1=\2/p' "$dir/plan" >"$dir/packages"
    local tools=(patchelf)
    [ "$2" = qemu ] && tools+=(qemu-user-static)
    (cd "$dir/debs" && wine32_apt "$state" download $(cat "$dir/packages") "${tools[@]}" >/dev/null) || {
        echo "wine32: downloading the i386 packages failed" >&2
        return 1
    }
}

# Unpacks the packages into $dir/tree, a merged-/usr root whose usr/lib/wine holds the 32-bit
# loader beside a private copy of wine64: wine64 starts a 32-bit program through the file
# "wine" beside the directory its ntdll.so really lives in.
wine32_unpack() {
    local dir=$1 mode=$2 tree=$1/tree deb
    rm -rf "$tree" "$dir/tools"
    mkdir -p "$tree" "$dir/tools"
    for deb in "$dir"/debs/*.deb; do
        case $(basename "$deb") in
            patchelf_* | qemu-user-static_*) dpkg-deb -x "$deb" "$dir/tools" ;;
            *) dpkg-deb -x "$deb" "$tree" ;;
        esac
    done
    if [ -d "$tree/lib" ] && [ ! -L "$tree/lib" ]; then
        cp -a "$tree/lib/." "$tree/usr/lib/"
        rm -rf "$tree/lib"
    fi
    ln -s usr/lib "$tree/lib"

    local loader=$tree/usr/lib/wine/wine ld=$tree/usr/lib/i386-linux-gnu/ld-linux.so.2
    [ -x "$loader" ] && [ -e "$ld" ] || {
        echo "wine32: the unpacked packages hold no 32-bit wine loader" >&2
        return 1
    }
    # Its own ld.so, matching the unpacked libc, whatever the machine has in /lib.
    "$dir/tools/usr/bin/patchelf" --set-interpreter "$ld" "$loader"
    if [ "$mode" = qemu ]; then
        mv "$loader" "$loader.i386"
        # Below 0x80100000 the shared user data cannot be mapped; the default guest space
        # makes wine's start-up reservation loop burn tens of seconds.
        cat >"$loader" <<EOF
#!/bin/sh
WINELOADERNOEXEC=1 exec "$dir/tools/usr/bin/qemu-i386-static" -R 0x81000000 "$loader.i386" "\$@"
EOF
        chmod +x "$loader"
        # Under qemu the loader's own path reads as qemu's: the 32-bit side looks for the
        # wine64 that starts 64-bit programs (explorer.exe) beside it.
        ln -s "$tree/usr/lib/wine/wine64" "$dir/tools/usr/bin/wine64"
    fi

    local sys64=/usr/lib/x86_64-linux-gnu/wine unix=$tree/usr/lib/x86_64-linux-gnu/wine/x86_64-unix
    mkdir -p "$unix"
    cp /usr/lib/wine/wine64 "$tree/usr/lib/wine/wine64"
    ln -sf /usr/lib/wine/wineserver "$tree/usr/lib/wine/wineserver"
    ln -s "$sys64"/x86_64-unix/* "$unix/"
    rm "$unix/ntdll.so"
    cp "$sys64/x86_64-unix/ntdll.so" "$unix/ntdll.so"
    ln -s "$sys64/x86_64-windows" "$tree/usr/lib/x86_64-linux-gnu/wine/x86_64-windows"
    ln -s "$tree/usr/lib/i386-linux-gnu/wine/i386-windows" \
        "$tree/usr/lib/x86_64-linux-gnu/wine/i386-windows"
    # wine64's package puts zlib1.dll beside its PE libraries when installed; user32 needs it.
    cp /usr/i686-w64-mingw32/lib/zlib1.dll "$tree/usr/lib/i386-linux-gnu/wine/i386-windows/"
}

wine32_prepare() {
    local dir=$1/wine32 mode
    mkdir -p "$dir"
    # TARNWICK_WINE32_MODE=qemu tries the emulated way on a machine that needs none.
    wine32_write_probe "$dir"
    mode=${TARNWICK_WINE32_MODE:-}
    if [ -z "$mode" ]; then
        local status=0
        "$dir/i386-probe" 2>/dev/null || status=$?
        if [ $status -ne 42 ]; then
            echo "32-bit tests: not run: this kernel refuses i386 programs, and 32-bit wine under" \
                "qemu-i386 is not reliable enough for a test run (TARNWICK_WINE32_MODE=qemu tries it)."
            return 1
        fi
        mode=native
    fi
    if [ ! -f "$dir/.ready-$mode" ]; then
        rm -f "$dir"/.ready-*
        if ! wine32_download "$dir" "$mode" || ! wine32_unpack "$dir" "$mode"; then
            echo "32-bit tests: not run: 32-bit wine could not be set up here (see above)."
            return 1
        fi
        touch "$dir/.ready-$mode"
    fi
    export TARNWICK_WINE32=$dir/tree/usr/lib/wine/wine
    export TARNWICK_WINE32_WINE64=$dir/tree/usr/lib/wine/wine64
    export LD_LIBRARY_PATH=$dir/tree/usr/lib/i386-linux-gnu${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
    # The loader's own start-up; the prefix set-up shows whether it runs programs.
    local started
    case $mode in
        native) started=$("$TARNWICK_WINE32" --version 2>/dev/null) ;;
        qemu) started=$("$dir/tools/usr/bin/qemu-i386-static" "$dir/i386-probe"; echo "exit $?") ;;
    esac
    if [[ $started != wine-* && $started != "exit 42" ]]; then
        echo "32-bit tests: not run: 32-bit code does not start on this machine ($mode)."
        return 1
    fi
    case $mode in
        native) echo "32-bit tests: run natively (this kernel executes i386 programs)." ;;
        qemu) echo "32-bit tests: run through qemu-i386 user-mode emulation (this kernel refuses i386 programs)." ;;
    esac
}

# The WoW64 prefix the 32-bit tests share with the wine64 beside the 32-bit loader.
wine32_use_prefix() {
    local prefix=$1
    wine_env_use_prefix "$prefix" "$TARNWICK_WINE32_WINE64" || return 1
    [ -f "$prefix/drive_c/windows/syswow64/kernel32.dll" ] ||
        { wine_env_fail "$prefix has no 32-bit system (syswow64 is empty)"; return 1; }
    # Not a wine library, so wineboot does not place it; 32-bit user32 needs it.
    cp -n /usr/i686-w64-mingw32/lib/zlib1.dll "$prefix/drive_c/windows/syswow64/"
}
