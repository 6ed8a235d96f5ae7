#!/bin/sh
# Runs fuzz targets built in BUILD for SECONDS seconds each, starting from the committed seeds
# and what earlier runs found (kept in BUILD/fuzz/found/). Stops at the first failure, which
# leaves the input that broke a property or crashed in BUILD/fuzz/ as <target>-crash-<hash>;
# running the target on that file alone replays it. FUZZ_SEED, when set and not 0, fixes
# libFuzzer's seed, so that a run makes the same inputs each time, as far as it gets.
# usage: [FUZZ_SEED=N] sh fuzz/run.sh BUILD SECONDS TARGET...
set -eu
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

for target in "$@"; do
    case $target in
        # Qt keeps caches (glyphs, fonts) that grow from input to input; a leak check after each input
        # would scan the whole heap every time. Its leaks are checked once, at the end.
        fuzz_delay_request | fuzz_search | fuzz_text_box) per_input_leaks=0 ;;
        *) per_input_leaks=1 ;;
    esac
    found="$build/fuzz/found/$target"
    log="$build/fuzz/$target.log"
    mkdir -p "$found"
    if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -detect_leaks="$per_input_leaks" -seed="${FUZZ_SEED:-0}" \
        -artifact_prefix="$build/fuzz/$target-" "$found" "$here/corpus/$target" >"$log" 2>&1; then
        echo "$target: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tr -s ' ')"
    else
        tail -n 60 "$log"
        echo "$target failed; the whole output is in $log" >&2
        exit 1
    fi
done
