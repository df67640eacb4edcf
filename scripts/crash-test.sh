#!/usr/bin/env bash
# Kills the game with SIGKILL at random points of its start-up and checks that the save file
# survives: `scripts/crash-test.sh [RUNS]` (default 100).
#
# Every run starts `orin-chat --headless` on a save file, kills it after a random delay (half of
# the runs 5 to 40 ms, where the start-up writes the save; the others 0 to CRASH_MAX_MS, default
# 150: the whole run of 10 frames with its shutdown writes and checkpoint), checks the file,
# then starts the game again on it, lets it finish and checks the file once more. Odd runs begin
# with no save (a first start), even runs continue the save of the run before (a later start).
#
# Checks, after the kill and after the restart:
#   - PRAGMA integrity_check is "ok" (through the sqlite3 program when it is installed; else the
#     file must at least be readable by `orin-chat save dump`);
#   - the keys a first start writes are all there or none is (after the restart: all of them):
#     the save store's initial values and the album states of a finished first start;
#   - every position string PlayerInNowLeves_<id> agrees with the reply list of its chapter
#     PlayerIDLevel_<id>_<chapter> where that key exists: "0|0" for chapter 0 not started, the
#     chapter and that list, or a jump's single -2 entry;
#   - the energy StartDianNumber_ lies within 0 to 100.
# Exits 1 at the first run that breaks one of them, with the file kept for a look.
#
# ORIN_CHAT: the executable (default build/default/orin-chat).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-100}
exe=${ORIN_CHAT:-build/default/orin-chat}
max_ms=${CRASH_MAX_MS:-150}
if [[ ! -x $exe ]]; then
    echo "crash-test: no executable at $exe; build first (cmake --build --preset default)" >&2
    exit 2
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/orin-crash-XXXXXX")
keep=0
trap '[[ $keep == 1 ]] || rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
save=$work/save.sqlite
has_sqlite3=0
command -v sqlite3 >/dev/null && has_sqlite3=1

# The keys a first start writes: the save store's initial values (FenAllData::FirstStartValues)
# and, from a first start run to its end, the album states of the content's image sets.
first_start_keys="PlayerGoCanSee AiNumber AiNumberNo AiDataGoShowNumber StartDianNumber_
PlayerHandsGoPlaye_1 PlayerHandsGoPlaye_3 CanShowChaPing_ PlayerGuoWaiGoPlaye_ MyDatecANShow_1
MyDatecANShow_2 MyDatecANShow_3 MyDatecANShow_4 MyDatecANShow_5 MyDatecANShow_6"
"$exe" --headless --frames 1 --save "$save" >/dev/null 2>&1 ||
    { echo "crash-test: a first start on $save failed" >&2; exit 1; }
first_start_keys+=" $("$exe" save dump --save "$save" | awk -F'\t' '/^AiImageToShow_/ { print $1 }')"

fail() {
    keep=1
    echo "crash-test: run $run ($1): $2; the save is kept in $work" >&2
    exit 1
}

# check WHEN COMPLETE: COMPLETE=1 requires every first-start key.
check() {
    local when=$1 complete=$2
    [[ -e $save ]] || { [[ $complete == 0 ]] && return 0; fail "$when" "no save file"; }
    if [[ $has_sqlite3 == 1 ]]; then
        local integrity
        integrity=$(sqlite3 "$save" 'PRAGMA integrity_check' 2>&1) ||
            fail "$when" "sqlite3 cannot read the file: $integrity"
        [[ $integrity == ok ]] || fail "$when" "integrity check: $integrity"
    fi
    local dump problem
    dump=$("$exe" save dump --save "$save" 2>&1) || fail "$when" "save dump failed: $dump"
    problem=$(awk -F'\t' -v keys="$first_start_keys" -v complete="$complete" '
        BEGIN { n = split(keys, list, /[ \n]+/); for (i = 1; i <= n; ++i) wanted[list[i]] = 1 }
        { kind[$1] = $2; value[$1] = $3; if ($1 in wanted) ++present }
        END {
            if (present != 0 && present != n)
                { printf "%d of the %d first-start keys\n", present, n; exit }
            if (complete && present != n) { printf "first-start keys missing after a finished run\n"; exit }
            if ("StartDianNumber_" in value) {
                e = value["StartDianNumber_"]
                if (kind["StartDianNumber_"] != "int" || e !~ /^-?[0-9]+$/ || e + 0 < 0 || e + 0 > 100)
                    { printf "energy %s\n", e; exit }
            }
            for (key in value) {
                if (key !~ /^PlayerInNowLeves_[0-9]+$/) continue
                id = substr(key, length("PlayerInNowLeves_") + 1)
                p = value[key]; bar = index(p, "|")
                if (bar == 0) { printf "%s holds \"%s\" without a chapter\n", key, p; exit }
                chapter = substr(p, 1, bar - 1); rest = substr(p, bar + 1)
                lkey = "PlayerIDLevel_" id "_" chapter
                if (!(lkey in value)) continue
                l = value[lkey]
                if (p == "0|0" && l == "") continue
                if (rest == l && l != "") continue
                if (rest ~ /^-2_[0-9]+_[0-9]+$/) continue
                printf "%s holds \"%s\" but %s holds \"%s\"\n", key, p, lkey, l; exit
            }
        }' <<<"$dump") || fail "$when" "the check itself failed"
    [[ -z $problem ]] || fail "$when" "$problem"
}

start=$SECONDS
killed=0
finished=0
for ((run = 1; run <= runs; ++run)); do
    if ((run % 2 == 1)); then rm -f "$save" "$save-wal" "$save-shm"; fi
    "$exe" --headless --frames 10 --save "$save" >/dev/null 2>&1 &
    pid=$!
    if ((RANDOM % 2)); then delay=$((5 + RANDOM % 36)); else delay=$((RANDOM % (max_ms + 1))); fi
    sleep "$((delay / 1000)).$(printf %03d $((delay % 1000)))"
    if kill -KILL "$pid" 2>/dev/null; then ((++killed)); else ((++finished)); fi
    wait "$pid" 2>/dev/null || true
    check "after the kill at ${delay} ms" 0

    code=0
    "$exe" --headless --frames 5 --save "$save" >/dev/null 2>&1 || code=$?
    [[ $code == 0 ]] || fail "restart" "the game exited $code"
    check "after the restart" 1
done
echo "crash-test: $runs runs, $(wc -w <<<"$first_start_keys") first-start keys ($killed killed, $finished ended before the kill), save file intact" \
    "every time ($((SECONDS - start)) s; integrity via $([[ $has_sqlite3 == 1 ]] && echo sqlite3 || echo 'save dump'))"
