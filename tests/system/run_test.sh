#!/bin/bash
# Usage: scripts/sandbox tests/system/run_test.sh Run.CASE
#
# Tests scripts/run as a user calls it. Each case begins in an empty folder, without a display.
# shellcheck disable=SC2317

# shellcheck source=scripts/lib/common.sh
source "$(dirname "$0")/../../scripts/lib/common.sh"
here=$root/tests/system

# run NAME ARGUMENT...: leaves NAME.out, NAME.status and, without the set-up's progress, NAME.err.
run() {
    local status=0
    "$root/scripts/run" "${@:2}" >"$1.out" 2>"$1.log" || status=$?
    echo "$status" >"$1.status"
    grep -E '^(zxcat: )?(error|warning): ' "$1.log" >"$1.err" || true
}

expect_status() {
    [[ $(<"$1.status") == "$2" ]] || die "$1 ended with $(<"$1.status"), not $2, after: $(cat "$1.out" "$1.log")"
}

expect_in() {
    grep -qF -- "$2" "$1" || die "$1 lacks '$2': $(cat "$1")"
}

wait_until() {
    local deadline=$((SECONDS + 200))
    until "$@" &>/dev/null; do
        ((SECONDS < deadline)) || die "waited in vain for: $*"
        sleep 0.2
    done
}

# serve ADDRESS PORT COMMAND: answers each connection with COMMAND's output, until the case ends.
serve() {
    socat "TCP-LISTEN:$2,bind=$1,reuseaddr,fork" "SYSTEM:$3" &
    servers+=($!)
    wait_until socat -u /dev/null "TCP:$1:$2"
}

# Lists the processes that descend from one that was started with MARK=$$.
marked_processes() {
    grep -lsxz "MARK=$$" /proc/[0-9]*/environ | sed 's/environ$/comm/' | xargs -r cat 2>/dev/null || true
}

no_marked_process() {
    [[ -z $(marked_processes) ]]
}

expect_nothing_left() {
    wait_until no_marked_process
    ! compgen -G "$TMPDIR/zxcat.*" || die "the run's temporary folder is still there"
}

Run.PrintsTheSampleTreeWithoutDisplayOrScript() {
    run tree
    expect_status tree 0
    diff /dev/null tree.err
    diff <(sed '/Pulses to Litres/q' "$here/errands/browse.expected") tree.out
}

Run.TakesEveryScriptLineFromAnotherFolder() {
    mkdir 'my rigs'
    cp -r "$here/minimal" 'my rigs/Prüfstand 1'
    cp "$here/every_line.script" 'my steps.txt'

    run steps --system 'my rigs/Prüfstand 1/' --script 'my steps.txt'
    expect_status steps 1
    cat steps.out steps.err | diff "$here/every_line.expected" -
    diff -r "$here/minimal" 'my rigs/Prüfstand 1'
}

Run.ReadsDocumentsFromAnotherWebServerInTwoRunsAtOnce() {
    mkdir rig
    echo '{"remote": [{"name": "http://127.0.0.3:8080", "devices":
        [{"expert": "sim", "id": "far", "attributes": {"0x1006000": "Far Meter", "0x2000000": {"i32": 7}}}]}]}' \
        >rig/system.json
    serve 127.0.0.3 8080 "'$here/web_server.sh'"

    run first --system rig --script - <<<$'select Far Meter\nreport' &
    local first=$! name
    run second --system=rig --script <(printf 'select Far Meter\r\nreport')
    wait $first
    for name in first second; do
        expect_status $name 0
        diff <(printf 'Reading\nLevel\t7\n') $name.out
    done
}

Run.NamesTheCauseOfAFailure() {
    mkdir empty syntax key
    printf '{\n"devices": [}' >syntax/system.json
    echo '{"devices": [{"expert": "sim", "id": "a", "attributes": {"0x1002000": {"u32": -1}}}]}' >key/system.json
    cp -r "$here/minimal" taken
    cp -r "$here/minimal" uixml
    echo '{}' >uixml/system.json
    printf '<item>\n<group></item>' >uixml/uixml/sysconfig/adc.def.xml
    serve 127.0.0.2 3580 true

    local arguments status cause
    while IFS='|' read -r arguments status cause; do
        echo "scripts/run $arguments"
        # shellcheck disable=SC2086
        run failure $arguments </dev/null
        expect_status failure "$status"
        expect_in failure.err "$cause"
        ((status == 0)) || diff /dev/null failure.out
    done <<'EOF'
--colour|2|there is no option --colour
--script|2|--script needs a value
--script absent.txt|1|cannot read the script absent.txt
--system absent|1|absent: there is no such system folder
--system empty|1|empty/system.json: the file is missing
--system syntax|1|syntax/system.json: parse error at line 2
--system key|1|key/system.json: devices[0].attributes.0x1002000.u32: expected a whole number
--system uixml|0|adc.def.xml: line 2: mismatched tag
--system taken|1|127.0.0.2:3580: the port is taken
EOF
}

Run.EndsEveryProcessWhenTheWindowCloses() {
    MARK=$$ DISPLAY=$display run window &
    export DISPLAY=$display
    wait_until xdotool search --onlyvisible --name 'My System - Zorvex'
    [[ $(marked_processes) == *qzzvx.exe* ]] || die "the host is not among the marked processes"

    xdotool search --onlyvisible --name 'My System - Zorvex' windowfocus --sync
    xdotool key alt+F4
    wait $!
    expect_status window 0
    diff /dev/null window.out
    diff /dev/null window.err
    expect_nothing_left
}

Run.EndsEveryProcessWhenItIsEnded() {
    mkfifo steps
    MARK=$$ "$root/scripts/run" --system "$here/minimal" --script steps >tree.out &
    exec 3>steps
    echo tree >&3
    wait_until grep 'Voltage Input' tree.out

    kill $!
    wait $! || true
    expect_nothing_left
}

servers=()
folder=$(mktemp -d)
trap '((${#servers[@]} == 0)) || kill "${servers[@]}"; rm -rf "$folder"' EXIT
cd "$folder"
display=$DISPLAY
unset DISPLAY
"$1"
