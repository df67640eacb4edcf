#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game from another folder:
# the files land where a desktop looks for them, the desktop entry and the store metadata
# validate (when the validators are installed), the entry's Exec line starts the game headless,
# the game reads the installed content rather than the source tree's, and it writes nothing
# beside its executable or in the folder it was started from.
#   install-run.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() {
  echo "install-run: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

app_id=org.orinchat.orinchat
desktop="$prefix/share/applications/$app_id.desktop"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
expected=(
  bin/orin-chat
  share/orin-chat/content/settings.json
  share/orin-chat/content/Scenes/Main.prefab
  "share/applications/$app_id.desktop"
  "share/metainfo/$app_id.metainfo.xml"
)
for size in 16 24 32 48 64 128 256 512; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/orin-chat.png")
done
if command -v help2man >/dev/null; then
  expected+=(share/man/man6/orin-chat.6.gz)
fi
for f in "${expected[@]}"; do
  [ -f "$prefix/$f" ] || fail "the install has no $f"
done
# Each icon is a PNG of the size its folder names (the width and height of the IHDR chunk).
for size in 16 256; do
  dims=$(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/${size}x${size}/apps/orin-chat.png" |
    awk '{ printf "%d x %d", $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [ "$dims" = "$size x $size" ] || fail "the ${size}x${size} icon is $dims"
done
if command -v help2man >/dev/null; then
  man_page=$(gzip -dc "$prefix/share/man/man6/orin-chat.6.gz")
  grep -qF -- '\-\-headless' <<<"$man_page" || fail "the manual page does not list the play options"
fi
# The entry names the installed icon, and the metadata names the entry.
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$prefix/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "the entry's icon '$icon' is not installed"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream metadata does not launch $app_id.desktop"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo" >/dev/null || {
    appstreamcli validate --no-net "$metainfo" >&2 || true
    fail "the AppStream metadata does not validate"
  }
fi

# A player's session: a home of its own, started from an empty folder through the entry's Exec
# line with the installed bin folder on the PATH.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[ -n "$exec_line" ] || fail "the desktop entry has no Exec line"
read -r -a exec_words <<<"$exec_line"
mkdir -p "$work/home" "$work/cwd" "$work/out"
before=$(cd "$prefix" && find . | sort)
run() {
  (cd "$work/cwd" && env -u XDG_DATA_HOME HOME="$work/home" PATH="$prefix/bin:$PATH" \
    SDL_AUDIODRIVER=dummy "${exec_words[@]}" --headless --frames 10 "$@")
}
run --screenshot "$work/out/shot.png" 2>"$work/log" || {
  cat "$work/log" >&2
  fail "the installed game did not run"
}
[ "$(head -c 8 "$work/out/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the screenshot is not a PNG"
[ -f "$work/home/.local/share/orin-chat/save.sqlite" ] ||
  fail "the save file is not in the user's data folder"
[ -z "$(ls -A "$work/cwd")" ] || fail "the game wrote into the folder it was started from: $(ls -A "$work/cwd")"
[ "$(cd "$prefix" && find . | sort)" = "$before" ] || fail "the game wrote into its install prefix"

# The installed content is the one read: without its first scene the run cannot start, although
# the source tree still has one.
rm "$prefix/share/orin-chat/content/Scenes/Main.prefab"
if run --save :memory: 2>"$work/log"; then
  fail "the game ran without its installed first scene, so it did not read the installed content"
fi
echo "install-run: installed into a temporary prefix and played from another folder"
