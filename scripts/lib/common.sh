# What every script shares: where things are, and how progress and failure are reported.
# shellcheck shell=bash disable=SC2034

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)

# Shared by all checkouts. cmake/dependencies.cmake looks in the same place.
cache=${ZXCAT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zxcat}
wine_template=$cache/wine-template
emulator=$cache/qemu-i386
emulator_traps=$cache/qemu-i386-traps.so

say() {
    printf 'zxcat: %s\n' "$*" >&2
}

die() {
    say "error: $*"
    exit 1
}

# Prints the comment at the top of the running script.
usage() {
    sed -n '2,/^[^#]/s/^# \?//p' "$0"
}

# use_wine_prefix DIR: points Wine at DIR, whatever the user's environment says.
use_wine_prefix() {
    export WINEPREFIX=$1 WINEARCH=win32 WINEDEBUG=${ZXCAT_WINEDEBUG:--all}
    export WINEDLLOVERRIDES='mscoree=;mshtml=;winemenubuilder.exe='
    export QEMU_SET_ENV=LD_PRELOAD=$emulator_traps
}

# preset_registry user|system KEY VALUE: changes the prefix's registry without starting Wine, which must not be running.
preset_registry() {
    printf '\n[%s]\n%s\n' "${2//\\/\\\\}" "$3" >>"$WINEPREFIX/$1.reg"
}

# For Xvfb. Wine then draws the frames itself, and does not wait two seconds for an answer whenever a window closes.
do_without_window_manager() {
    preset_registry user 'Software\Wine\X11 Driver' '"Managed"="N"'
}

# Nothing needs these, and each is a process that Wine starts before the first program.
do_without_services() {
    local service
    for service in Eventlog PlugPlay winebus winehid wineusb; do
        preset_registry system "System\\CurrentControlSet\\Services\\$service" '"Start"=dword:00000004'
    done
}

# Some virtual machines have no 32-bit mode. Wine then runs under $emulator.
runs_i386_natively() {
    [[ -z ${ZXCAT_EMULATE:-} ]] && /lib/ld-linux.so.2 --version &>/dev/null
}

# Has 32-bit programs run under $emulator. Call it in a user and a mount namespace, which are all that it affects.
register_emulator() {
    local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
    local mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc ||
        die "this kernel runs no 32-bit programs; boot it with ia32_emulation=1, or use Linux 6.7 or later"
    printf ':i386:M::%s:%s:%s:F' "$magic" "$mask" "$emulator" >/proc/sys/fs/binfmt_misc/register
}
