# Brings a machine to the point where it can build and run the project. Each step is skipped once it is done, and is
# marked done only after it has succeeded, so an interrupted set-up is simply run again.
# shellcheck shell=bash

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_packages=(g++-mingw-w64-i686-posix cmake ninja-build ccache dpkg-dev googletest nlohmann-json3-dev libcli11-dev)
wine_packages=(gcc-mingw-w64-i686-posix wine wine32:i386 libgnutls30:i386 fonts-wine xvfb xauth iproute2 openssl socat)

# logged NAME COMMAND...: runs COMMAND with its output in the log NAME, and fails at its first failing step.
# The status is left in $status, because testing a function's result would switch off `set -e` inside it.
logged() {
    log=$cache/logs/$1.log
    mkdir -p "$cache/logs"
    set +e
    (set -e; "${@:2}") </dev/null >"$log" 2>&1
    status=$?
    set -e
}

# exclusively NAME COMMAND...: runs COMMAND while no other checkout holds the lock NAME.
exclusively() {
    mkdir -p "$cache/locks" || die "cannot write to $cache; set ZXCAT_CACHE to a folder of yours"
    {
        flock -n 9 || { say "waiting for another set-up or build ($1)"; flock 9; }
        "${@:2}" 9>&-
    } 9>"$cache/locks/$1"
}

# once NAME RECIPE MESSAGE ADVICE [FILE]: runs the function RECIPE unless it has already succeeded as it, and the FILE
# that it reads, now stand.
once() {
    local stamp
    stamp=$cache/done/$1-$(declare -f "$2" | cat - "${@:5}" | cksum | cut -d' ' -f1)
    [[ -e $stamp ]] || exclusively "$1" run_recipe "$stamp" "$@"
}

run_recipe() {
    local stamp=$1 name=$2 recipe=$3 message=$4 advice=$5
    [[ ! -e $stamp ]] || return 0
    say "$message"
    local temporary
    temporary=$(mktemp -d -t zxcat.XXXXXX)
    TMPDIR=$temporary logged "$name" "$recipe"
    rm -rf "$temporary"
    ((status == 0)) || die "$advice (details in $log)"
    mkdir -p "$cache/done"
    touch "$stamp"
}

# --- Packages

missing_packages() {
    local installed package
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package} ${Package}:${Architecture} \n' "$@" 2>/dev/null |
        grep '^installed' || true)
    for package; do
        [[ $installed == *" $package "* ]] || echo "$package"
    done
}

need_packages() {
    [[ -z $(missing_packages "$@") ]] || exclusively packages install_packages "$@"
}

install_packages() {
    local missing sudo=()
    mapfile -t missing < <(missing_packages "$@")
    ((${#missing[@]})) || return 0

    grep -qsx 'VERSION_CODENAME=bookworm' /etc/os-release ||
        die "the set-up supports Debian 12 only; use a Debian 12 machine or container (missing here: ${missing[*]})"

    say "installing ${missing[*]} (a few minutes)"
    if ((EUID != 0)); then
        sudo=(sudo)
        sudo true 2>/dev/null || die "cannot use sudo; as root, run: dpkg --add-architecture i386 &&" \
            "apt-get update && apt-get install --no-install-recommends ${missing[*]}"
    fi
    logged packages apt_install "${missing[@]}"
    ((status == 0)) || die "could not install ${missing[*]}; check the network and run this again (details in $log)"
}

apt_install() {
    local as_root=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive)
    [[ $* != *:i386* ]] || "${as_root[@]}" dpkg --add-architecture i386
    # Neither need succeed: the first finishes an interrupted installation, and the second fails on any broken source.
    "${as_root[@]}" dpkg --configure -a || true
    "${as_root[@]}" apt-get update || true
    "${as_root[@]}" apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 -o Acquire::Retries=3 "$@"
}

# --- Libraries, cross-built from Debian's sources

# Makes an empty folder the current one, until the recipe ends.
enter_scratch_folder() {
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    cd "$scratch" || exit
}

# Prints "URI SUITE" for each of the machine's sources of Debian's main archive.
debian_sources() {
    # shellcheck disable=SC2016
    apt-get indextargets --no-release-info --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Created-By: Packages' |
        awk '$2 ~ /^(bookworm|stable|oldstable)/ && $3 == "main" { print $1, $2 }' | sort -u
}

# Reads a list of sources and sets $options so that apt uses those alone. The machine's apt set-up stays as it is.
use_private_sources() {
    mkdir -p apt/sources apt/lists/partial apt/cache
    cat >apt/sources.list
    options=(-o "Dir::Etc::SourceList=$PWD/apt/sources.list" -o "Dir::Etc::SourceParts=$PWD/apt/sources"
        -o "Dir::State::Lists=$PWD/apt/lists" -o "Dir::Cache=$PWD/apt/cache" -o Acquire::Retries=3)
    apt-get "${options[@]}" update || true
}

# fetch_source PACKAGE: unpacks Debian's source of PACKAGE into ./source.
fetch_source() {
    local version options
    use_private_sources < <(debian_sources | sed 's/.*/deb-src & main/')

    # A mirror may list a version that it does not serve.
    for version in $(apt-cache "${options[@]}" showsrc --only-source "$1" | sed -n 's/^Version: //p' | sort -urV); do
        if apt-get "${options[@]}" source --download-only --only-source "$1=$version"; then
            dpkg-source -x "$1_${version#*:}.dsc" source
            return
        fi
    done
    return 1
}

# cross_build SOURCE OPTION...
cross_build() {
    cmake -S "$1" -B build -G Ninja --toolchain "$root/cmake/mingw-i686.cmake" --install-prefix "$cache/deps" \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "${@:2}"
    cmake --build build --target install
}

build_expat() {
    enter_scratch_folder
    fetch_source expat
    # Debian's patches need XML_DTD defined as 1, where the option leaves it empty. It limits entity expansion.
    CFLAGS=-DXML_DTD=1 cross_build source/expat -DEXPAT_DTD=OFF -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
        -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF
}

build_curl() {
    enter_scratch_folder
    fetch_source curl
    cross_build source -DHTTP_ONLY=ON -DCURL_USE_SCHANNEL=ON -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF \
        -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DCURL_ZLIB=OFF
}

build_googletest() {
    enter_scratch_folder
    cross_build /usr/src/googletest -DCMAKE_CXX_STANDARD=20 -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS_RELEASE=-O1
}

# The cross compiler must never see /usr/include, so the header-only libraries get a place beside the others.
link_header_libraries() {
    mkdir -p "$cache/deps/include"
    ln -sfn /usr/include/nlohmann "$cache/deps/include/nlohmann"
    ln -sfn /usr/include/CLI "$cache/deps/include/CLI"
}

# --- Wine

# Debian 12's own QEMU ignores MAP_FIXED_NOREPLACE, on which Wine hangs; the one in the backports is sound.
fetch_emulator() {
    local options
    enter_scratch_folder
    use_private_sources < <(debian_sources | awk '$2 !~ /-/ { print "deb", $1, "bookworm-backports main" }')
    apt-get "${options[@]}" download qemu-user/bookworm-backports
    dpkg-deb --fsys-tarfile qemu-user_*.deb | tar -x ./usr/bin/qemu-i386
    install -D usr/bin/qemu-i386 "$emulator"
}

build_emulator_traps() {
    gcc -m32 -O2 -Wall -shared -fPIC -nostdlib -fno-stack-protector "$root/scripts/lib/emulator_traps.c" \
        -o "$emulator_traps.new"
    mv "$emulator_traps.new" "$emulator_traps"
}

build_desktop_keeper() {
    i686-w64-mingw32-gcc-posix -O2 -Wall -s "$root/scripts/lib/desktop_keeper.c" -o "$cache/desktop-keeper.new.exe"
    mv "$cache/desktop-keeper.new.exe" "$cache/desktop-keeper.exe"
}

# The prefix that all others start from. Nothing runs in it once it is made.
create_wine_template() {
    rm -rf "$wine_template"
    use_wine_prefix "$wine_template"
    unset DISPLAY WAYLAND_DISPLAY
    # The setting makes a crash print a backtrace and end the process, where a dialog would wait for a click.
    LC_ALL=C.UTF-8 "$root/scripts/lib/with-i386" sh -ec '
        wine wineboot --init
        wine reg add "HKCU\\Software\\Wine\\WineDbg" /v ShowCrashDialog /t REG_DWORD /d 0 /f
        wineserver -w'
    # Wine links Documents and the like to the user's own folders.
    find "$wine_template/drive_c/users" -type l -delete -exec mkdir {} \;
    # This names the server's socket folder, which copies must not share.
    rm -f "$wine_template/wineserver"
    echo disable >"$wine_template/.update-timestamp"
}

# Debian's Wine does not find its own fonts. Without them, caption buttons and menu arrows are drawn as letters.
link_wine_fonts() {
    local fonts=$wine_template/drive_c/windows/Fonts
    [[ -e $fonts/marlett.ttf ]] || ln -sf /usr/share/wine/fonts/{tahoma,tahomabd,marlett}.ttf "$fonts"
}

# --- What the scripts call

need_libraries() {
    local download="check the network and apt's sources, then run this again"
    once headers link_header_libraries "linking the header-only libraries" "could not write to $cache"
    local job builds=() failed=0
    once expat build_expat "fetching and building Expat" "could not fetch or build Expat; $download" &
    builds+=($!)
    once curl build_curl "fetching and building libcurl (a minute)" "could not fetch or build libcurl; $download" &
    builds+=($!)
    once googletest build_googletest "building GoogleTest" "could not build GoogleTest; reinstall its package" &
    builds+=($!)
    for job in "${builds[@]}"; do
        wait "$job" || failed=1
    done
    ((failed == 0)) || exit 1
}

set_up_build() {
    need_packages "${build_packages[@]}"
    need_libraries
}

set_up_wine() {
    need_packages "${wine_packages[@]}"
    if ! runs_i386_natively; then
        need_packages gcc wine64 # the latter for its server, which then needs no emulation
        once emulator fetch_emulator "this kernel runs no 32-bit programs: fetching QEMU to run them" \
            "could not fetch qemu-user from bookworm-backports; check the network and run this again"
        once emulator-traps build_emulator_traps "adapting QEMU to Wine" "could not compile with gcc -m32" \
            "$root/scripts/lib/emulator_traps.c"
    fi
    once desktop-keeper build_desktop_keeper "building the sandboxes' helper" "could not compile with MinGW-w64" \
        "$root/scripts/lib/desktop_keeper.c"
    once wine create_wine_template "creating the Wine prefix (20 s)" \
        "could not create the Wine prefix; check that 1 GB is free and run this again"
    link_wine_fonts
}

set_up_everything() {
    need_packages "${build_packages[@]}" "${wine_packages[@]}"
    set_up_wine &
    local wine_job=$!
    need_libraries
    wait "$wine_job"
}
