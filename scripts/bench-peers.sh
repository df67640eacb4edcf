#!/usr/bin/env bash
# Plays a generated story of 5,000 nodes through the game's engine (bench_autoplay's
# BM_AutoplayGenerated/5000) and through the logic-only peer runtime in the same run, and prints
# both speeds and their ratio. The peer's folder (bench.js and its package lock) is
# ../shared/peers/inkjs beside the repository, or PEER_DIR; it is copied to a temporary folder and
# its one package installed there with npm. Without node, npm, the folder or the registry, the
# peer is skipped with a line saying why and only the engine's figure is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
NODES=${NODES:-5000}
REPS=${REPS:-20}
BENCH=build/default/bench/bench_autoplay
PEER_DIR=${PEER_DIR:-../shared/peers/inkjs}

[ -x "$BENCH" ] || { echo "bench-peers: $BENCH is not built (make build)" >&2; exit 1; }

ours=$("$BENCH" --benchmark_filter="BM_AutoplayGenerated/$NODES/" --benchmark_format=json |
    python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"]; print(round(b[0]["nodes/s"]))')
echo "engine: $ours nodes/s ($NODES nodes)"

skip() { echo "bench-peers: peer skipped: $1"; exit 0; }
command -v node >/dev/null || skip "node is not installed"
command -v npm >/dev/null || skip "npm is not installed"
[ -f "$PEER_DIR/bench.js" ] || skip "no peer folder at $PEER_DIR (set PEER_DIR)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$PEER_DIR"/. "$work"
(cd "$work" && npm ci --no-audit --no-fund >/dev/null 2>&1) || skip "npm ci failed (is the npm registry reachable?)"
peer=$(cd "$work" && node bench.js "$NODES" "$REPS") || skip "the peer did not run"
peer_rate=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["nodes_per_s"])' "$peer")
echo "peer:   $peer_rate nodes/s ($peer)"
python3 -c 'import sys; print("ratio:  %.2fx the peer" % (float(sys.argv[1]) / float(sys.argv[2])))' "$ours" "$peer_rate"
