# Configuring and building a preset. Progress goes to standard error.
# shellcheck shell=bash

# shellcheck source=scripts/lib/setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# As in CMakePresets.json.
declare -A build_dir=([release]=$root/build [checked]=$root/build/checked)

jobs=${ZXCAT_JOBS:-$(nproc)}

# configure PRESET: only the first time, since Ninja notices every later change.
configure() {
    [[ ! -e ${build_dir[$1]}/build.ninja ]] || return 0
    say "configuring the $1 build"
    cmake -S "$root" --preset "$1" >/dev/null
}

# build PRESET [TARGET...]: holds back while the machine is busy with other work. Two builds in one folder would
# spoil each other's files, so the second waits.
build() {
    exclusively "build-$(cksum <<<"${build_dir[$1]}" | cut -d' ' -f1)" build_alone "$@"
}

build_alone() {
    configure "$1"
    mkdir -p "$root/build/tmp" # binutils leaves empty temporary files behind
    TMPDIR=$root/build/tmp ninja -C "${build_dir[$1]}" -j "$jobs" -l "$(($(nproc) * 2))" "${@:2}" >&2
}
