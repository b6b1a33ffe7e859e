# A sandbox is a set of namespaces with its own loopback network, X server, Wine server and copy of the Wine prefix.
# Starting one takes seconds, so a script opens a pool, and each command takes a free sandbox of that pool for itself.
# Sandboxes start when first needed and end with the script that opened the pool, however that ends.
# shellcheck shell=bash

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# with_sandbox_pool COMMAND...
with_sandbox_pool() {
    unshare --map-root-user --net true 2>/dev/null ||
        die "cannot create namespaces; set the sysctl kernel.unprivileged_userns_clone=1, or make the container privileged"
    ZXCAT_SANDBOX_POOL=$(mktemp -d -t zxcat.XXXXXX)
    export ZXCAT_SANDBOX_POOL
    trap close_sandbox_pool EXIT
    # Each sandbox waits for this lock, and ends when it gets it.
    exec 7>"$ZXCAT_SANDBOX_POOL/open"
    flock 7
    ("$@") 7>&-
}

close_sandbox_pool() {
    local running
    exec 7>&-
    for running in "$ZXCAT_SANDBOX_POOL"/*.running; do
        [[ ! -e $running ]] || flock --timeout 10 "$running" true || true
    done
    rm -rf "$ZXCAT_SANDBOX_POOL"
}

# Sets $slot to the first free sandbox, and holds it until this process ends.
take_slot() {
    local number
    for ((number = 0; ; number++)); do
        slot=$ZXCAT_SANDBOX_POOL/$number
        exec 8>"$slot.lock"
        if flock --nonblock 8; then
            return
        fi
    done
}

start_sandbox() {
    local pid
    if [[ -e $slot.pid ]]; then
        flock --nonblock "$slot.running" true || kill -KILL "$(<"$slot.pid")" || true
        rm "$slot.pid"
    fi
    mkdir -p "$slot"
    # Detached, because CTest waits for a test's output to close, and ends its descendants after a time-out.
    read -r -t 120 pid < <(LC_ALL=C.UTF-8 setsid --fork flock --close "$slot.running" \
        unshare --map-root-user --net --mount --ipc --pid --fork "$root/scripts/lib/sandbox-init" "$slot" \
        </dev/null 2>"$slot.log" 8>&-) || die "the sandbox did not start: $(tail -n 1 "$slot.log")"
    echo "$pid" >"$slot.pid"
}

# in_sandbox COMMAND...: runs COMMAND, under Wine if it is an .exe, in a free sandbox of the open pool.
in_sandbox() {
    local slot
    take_slot
    use_wine_prefix "$slot/prefix"
    export DISPLAY=:3580 TMPDIR=$slot/tmp LC_ALL=${ZXCAT_LOCALE:-C.UTF-8}
    unset WAYLAND_DISPLAY XAUTHORITY
    [[ $1 != *.exe ]] || set -- wine "$@"

    # A command that failed or was ended may have left anything behind, so its sandbox is replaced.
    [[ -e $slot.clean ]] || start_sandbox
    rm -f "$slot.clean"
    nsenter --target "$(<"$slot.pid")" --user --preserve-credentials --net --mount --ipc --pid \
        env --chdir="$PWD" "$@" 8>&- || return
    : >"$slot.clean"
}
