#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them.
#   scripts/fuzz.sh                     every target, together about two minutes at most (10 s
#                                       each while there are 10 or fewer)
#   scripts/fuzz.sh TARGET              one target, 60 s
#   -s SECONDS                          each target runs that long instead
# A target `fuzz/NAME.cpp` starts from its seeds in fuzz/corpus/NAME/ (read only); what it
# finds on the way goes to a scratch folder that is dropped afterwards. A crash, leak, timeout or
# sanitizer report ends the run with exit 1 and keeps the input that caused it in
# build/fuzz/findings/NAME/ for a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."

total_budget=120
per_target_max=10
jobs=${JOBS:-8}

seconds=
if [[ ${1:-} == -s ]]; then
    seconds=${2:-}
    shift 2 || { echo "fuzz: -s needs a number of seconds" >&2; exit 2; }
fi
targets=()
if [[ -n ${1:-} ]]; then
    [[ -f fuzz/$1.cpp ]] || { echo "fuzz: no target fuzz/$1.cpp" >&2; exit 2; }
    targets=("$1")
    seconds=${seconds:-60}
else
    for f in fuzz/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
    if [[ -z $seconds ]]; then
        # libFuzzer takes about a second more than it is given (start-up, the seeds, the stats).
        seconds=$((total_budget / ${#targets[@]} - 1))
        ((seconds > per_target_max)) && seconds=$per_target_max
        ((seconds < 1)) && seconds=1
    fi
fi
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "fuzz: SECONDS must be a whole number above 0" >&2; exit 2; }

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/orin-fuzz-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failed=()
for t in "${targets[@]}"; do
    exe=build/fuzz/fuzz/$t
    seeds=fuzz/corpus/$t
    findings=build/fuzz/findings/$t
    mkdir -p "$scratch/$t" "$findings"
    [[ -d $seeds ]] || { echo "fuzz: $t has no seed folder $seeds" >&2; failed+=("$t"); continue; }
    echo "== fuzz $t: $seconds s"
    log=$scratch/$t.log
    if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$scratch/$t" "$seeds" >"$log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log" || true
    else
        tail -n 60 "$log"
        echo "fuzz: $t FAILED; the input is in $findings/" >&2
        failed+=("$t")
    fi
done
if ((${#failed[@]})); then
    echo "fuzz: failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: ${#targets[@]} targets, no finding"
