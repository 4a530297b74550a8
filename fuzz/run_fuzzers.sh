#!/usr/bin/env bash
# Runs every fuzz target for FUZZ_SECONDS seconds each. New inputs go to a scratch corpus outside
# the tree (FUZZ_CORPUS, kept between runs); the tree's corpus is read as seeds. An input that
# breaks a target is copied into fuzz/corpus/NAME/ as a regression case and the run fails.
# Usage: fuzz/run_fuzzers.sh BIN_DIR [NAME...]
set -uo pipefail

bin=${1:?usage: $0 BIN_DIR [NAME...]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
scratch=${FUZZ_CORPUS:-${TMPDIR:-/tmp}/kerbside-fuzz}
# The store target writes a file per input; a memory file system keeps that off the disk.
store_tmp=${TMPDIR:-/tmp}
[[ -d /dev/shm && -w /dev/shm ]] && store_tmp=/dev/shm

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    for source in "$root"/fuzz/*_fuzzer.cpp; do
        name=$(basename "$source" _fuzzer.cpp)
        targets+=("$name")
    done
fi

failed=()
summary=()
for name in "${targets[@]}"; do
    program="$bin/${name}_fuzzer"
    seeds="$root/fuzz/corpus/$name"
    corpus="$scratch/$name/corpus"
    artifacts="$scratch/$name/artifacts"
    log="$scratch/$name/last.log"
    if [[ ! -x $program ]]; then
        echo "fuzz: $program is missing (build the fuzz preset)" >&2
        exit 2
    fi
    mkdir -p "$corpus" "$artifacts" "$seeds"
    rm -f "$artifacts"/*
    echo "fuzz: $name for ${seconds}s"
    tmp=${TMPDIR:-/tmp}
    [[ $name == store_opener ]] && tmp=$store_tmp
    TMPDIR=$tmp "$program" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$corpus" "$seeds" >"$log" 2>&1
    status=$?

    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    crashes=0
    for artifact in "$artifacts"/*; do
        [[ -f $artifact ]] || continue
        crashes=$((crashes + 1))
        cp "$artifact" "$seeds/"
        failed+=("$name: fuzz/corpus/$name/$(basename "$artifact")")
    done
    if [[ $status -ne 0 && $crashes -eq 0 ]]; then
        failed+=("$name: stopped with status $status and left no input (see $log)")
    fi
    # libFuzzer's last status line names the corpus it holds, seeds included: corp: N/SIZE.
    held=$(grep -oE 'corp: [0-9]+/[0-9]+[a-zA-Z]*' "$log" | tail -1 | cut -d' ' -f2)
    held=${held:-?/?}
    files=$(find "$corpus" -type f | wc -l)
    summary+=("$(printf '%-16s %12s executions  %d crashes  corpus %s inputs, %s (%d files in the scratch corpus)' \
        "$name" "${runs:-?}" "$crashes" "${held%%/*}" "${held#*/}" "$files")")
    if [[ $crashes -gt 0 ]]; then
        grep -m1 -E 'fuzz property broken|ERROR: (AddressSanitizer|libFuzzer|LeakSanitizer)|runtime error' "$log" |
            sed "s/^/fuzz: $name: /"
    fi
done

echo
printf '%s\n' "${summary[@]}"
if [[ ${#failed[@]} -gt 0 ]]; then
    echo
    echo "fuzz: inputs that broke a target, kept as regression cases:"
    printf '  %s\n' "${failed[@]}"
    exit 1
fi
