#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments and checks that the save file survives:
#   scripts/crash-test.sh [--replies|--startup] [RUNS]      (default: --replies, 100 runs)
#
# --replies: every run starts `orin-chat --headless` on a new save with an automation script that
# opens character 1 and plays its story, reply after reply and chapter after chapter (the script
# is worked out once at the beginning against the content: at each point where no further offer
# comes, the chapter-end panel's next button is tapped). The game is killed at a random moment of
# the run, the file is checked, then the game is started again on it with a script that opens
# character 1, waits and quits, and the file is checked once more.
#
# --startup: every run starts `orin-chat --headless` on a save file, kills it after a random delay
# (half of the runs 5 to 40 ms, where the start-up writes the save; the others 0 to CRASH_MAX_MS,
# default 150: the whole run of 10 frames with its shutdown writes and checkpoint), checks the
# file, then starts the game again on it, lets it finish and checks the file once more. Odd runs
# begin with no save (a first start), even runs continue the save of the run before.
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
# With --replies also:
#   - after the kill: every reply list the killed run's trace showed as written in a frame before
#     its last one is in the save (the list there is that list or grew from it);
#   - after the restart: the game exited 0 with no error line, and its trace shows character 1's
#     transcript of the current and the previous chapter rebuilt with the recorded replies, in
#     their order.
# Exits 1 at the first run that breaks one of them, with the files kept for a look.
#
# ORIN_CHAT: the executable (default build/default/orin-chat).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=replies
case ${1:-} in
    --replies) shift ;;
    --startup) mode=startup; shift ;;
esac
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

# The error lines a normal run writes: the advert SDK reports its start-up as an error.
known_error_lines='^\[error\] InitCallBack ---- True$'

run_startup() {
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
}

panel_end='Assets/Resources/UI/UIToXiaoXi/PanelToShowwIN.prefab'
play=$work/play.txt
reopen=$work/reopen.txt
printf 'open 1\nwait 5\nquit\n' >"$reopen"

# Works out the play script: offers are answered (choices 0 and 1 in turn) until one does not
# come, where the chapter-end panel's next button is tapped, for up to CRASH_CHAPTERS chapters
# (default 3). The script ends where neither comes (a breakpoint waits for another character).
# Sets play_ms to the wall time of one whole run.
build_play_script() {
    local chapters=${CRASH_CHAPTERS:-3} script=$'until ad_sdk notice=init within 5\nopen 1\n'
    local c i candidate err line
    for ((c = 0; c <= chapters; ++c)); do
        candidate=$script
        for ((i = 0; i < 60; ++i)); do
            candidate+="until offer ai=1 within 600"$'\n'"choose $((i % 2))"$'\n'
        done
        printf '%s' "$candidate" >"$play"
        rm -f "$work/build.sqlite"*
        err=$("$exe" --headless --save "$work/build.sqlite" --script "$play" 2>&1 >/dev/null) || true
        line=$(sed -n 's/.*script .* line \([0-9]*\) (`until .*/\1/p' <<<"$err" | head -1)
        if [[ -z $line ]]; then script=$candidate; break; fi
        script=$(head -n $((line - 1)) "$play")$'\n'
        # Where the end panel did not come either, the story goes no further.
        if [[ $(sed -n "${line}p" "$play") == "until panel"* ]]; then
            break
        fi
        ((c < chapters)) || break
        script+="until panel name=$panel_end state=shown ai=1 within 600"$'\n'"wait 0.1"$'\n'"tap Next"$'\n'
    done
    script+=$'wait 2\nquit\n'
    printf '%s' "$script" >"$play"
    rm -f "$work/build.sqlite"*
    local t0=$EPOCHREALTIME code=0
    "$exe" --headless --save "$work/build.sqlite" --script "$play" >/dev/null 2>"$work/build.err" || code=$?
    play_ms=$(awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%d", (b - a) * 1000 + 1 }')
    replies_played=$(grep -c '^choose' "$play" || true)
    if [[ $code != 0 ]]; then
        keep=1
        echo "crash-test: the play script ($play) does not run to its end on this content (exit $code):" >&2
        grep -v '^\[info\]' "$work/build.err" | head -5 >&2
        exit 1
    fi
}

# The reply lists the killed run's trace showed as written before its last frame: "key<TAB>value"
# for the last such value of every key.
written_lists() {
    awk '
        match($0, /"t":[0-9.e+-]+/) { t = substr($0, RSTART + 4, RLENGTH - 4) + 0; last = t }
        { lines[NR] = $0; times[NR] = t }
        END {
            for (i = 1; i <= NR; ++i) {
                l = lines[i]
                if (times[i] >= last || l !~ /"ev":"save"/) continue
                if (!match(l, /"key":"PlayerIDLevel_[0-9]+_[0-9]+"/)) continue
                key = substr(l, RSTART + 7, RLENGTH - 8)
                if (!match(l, /"value":"[-0-9_|]*"/)) continue
                seen[key] = substr(l, RSTART + 9, RLENGTH - 10)
            }
            for (key in seen) print key "\t" seen[key]
        }' "$1"
}

check_lists_kept() {
    local problem
    printf '%s\n' "$1" >"$work/dump.tsv"
    written_lists "$work/play.jsonl" >"$work/written.tsv"
    problem=$(awk -F'\t' '
        FILENAME == ARGV[1] { want[$1] = $2; next }
        { have[$1] = $3 }
        END {
            for (key in want) {
                w = want[key]
                if (!(key in have)) { printf "%s (\"%s\" in the trace) is not in the save\n", key, w; exit }
                h = have[key]
                if (w != "" && h != w && substr(h, 1, length(w) + 1) != w "|")
                    { printf "%s holds \"%s\"; the trace showed \"%s\" written\n", key, h, w; exit }
            }
        }' "$work/written.tsv" "$work/dump.tsv")
    [[ -z $problem ]] || fail "after the kill" "$problem"
}

# The restarted game rebuilt character 1's current and previous chapter with the saved replies.
check_transcript() {
    local problem
    printf '%s\n' "$1" >"$work/dump.tsv"
    problem=$(awk -F'\t' '
        FILENAME == ARGV[1] { value[$1] = $3; next }
        /"ev":"reply"/ && /"ai":1[,}]/ {
            c = s = n = k = ""
            if (match($0, /"chapter":-?[0-9]+/)) c = substr($0, RSTART + 10, RLENGTH - 10)
            if (match($0, /"section":-?[0-9]+/)) s = substr($0, RSTART + 10, RLENGTH - 10)
            if (match($0, /"node":-?[0-9]+/)) n = substr($0, RSTART + 7, RLENGTH - 7)
            if (match($0, /"choice":-?[0-9]+/)) k = substr($0, RSTART + 9, RLENGTH - 9)
            shown[c] = shown[c] " " k "_" s "_" n
        }
        END {
            p = value["PlayerInNowLeves_1"]; bar = index(p, "|")
            if (bar == 0) exit
            current = substr(p, 1, bar - 1) + 0
            for (c = current - 1; c <= current; ++c) {
                if (c < 0 || !(("PlayerIDLevel_1_" c) in value)) continue
                list = value["PlayerIDLevel_1_" c]
                m = split(list, entries, "|"); want = ""
                for (i = 1; i <= m; ++i)
                    if (entries[i] != "" && entries[i] !~ /^-/) want = want " " entries[i]
                if (want != shown[c])
                    { printf "chapter %d: the saved replies are%s but the restart showed%s\n", c, want, shown[c]; exit }
            }
        }' "$work/dump.tsv" "$work/reopen.jsonl")
    [[ -z $problem ]] || fail "after the restart" "$problem"
}

run_replies() {
    build_play_script
    echo "crash-test: the play script answers $replies_played offers of character 1 in about $play_ms ms"
    for ((run = 1; run <= runs; ++run)); do
        rm -f "$save" "$save-wal" "$save-shm" "$work/play.jsonl"
        "$exe" --headless --save "$save" --trace "$work/play.jsonl" --script "$play" >/dev/null 2>&1 &
        pid=$!
        delay=$((RANDOM % (play_ms + 1)))
        sleep "$((delay / 1000)).$(printf %03d $((delay % 1000)))"
        if kill -KILL "$pid" 2>/dev/null; then ((++killed)); else ((++finished)); fi
        wait "$pid" 2>/dev/null || true
        check "after the kill at ${delay} ms" 0
        if [[ -e $save ]]; then
            local dump
            dump=$("$exe" save dump --save "$save" 2>&1) || fail "after the kill" "save dump failed: $dump"
            check_lists_kept "$dump"
            recorded=$(grep -c '"ev":"reply".*"mode":"live"' "$work/play.jsonl" || true)
            recorded_total=$((recorded_total + recorded))
        fi

        code=0
        "$exe" --headless --save "$save" --trace "$work/reopen.jsonl" --script "$reopen" \
            >/dev/null 2>"$work/reopen.err" || code=$?
        [[ $code == 0 ]] || fail "restart" "the game exited $code: $(grep -v '^\[info\]' "$work/reopen.err" | head -3)"
        errors=$(grep '^\[error\]' "$work/reopen.err" | grep -Ev "$known_error_lines" || true)
        [[ -z $errors ]] || fail "restart" "error lines: $(head -3 <<<"$errors")"
        check "after the restart" 1
        check_transcript "$("$exe" save dump --save "$save")"
    done
}

start=$SECONDS
killed=0
finished=0
recorded_total=0
if [[ $mode == startup ]]; then
    run_startup
    echo "crash-test: $runs runs, $(wc -w <<<"$first_start_keys") first-start keys ($killed killed, $finished ended before the kill), save file intact" \
        "every time ($((SECONDS - start)) s; integrity via $([[ $has_sqlite3 == 1 ]] && echo sqlite3 || echo 'save dump'))"
else
    run_replies
    echo "crash-test: $runs runs through replies ($killed killed, $finished ended before the kill; $recorded_total replies played live before the kills)," \
        "save file intact, every traced reply kept and every transcript rebuilt ($((SECONDS - start)) s; integrity via $([[ $has_sqlite3 == 1 ]] && echo sqlite3 || echo 'save dump'))"
fi
