#!/usr/bin/env bash
# Installs the Debian packages orin-chat builds and runs with. Idempotent: apt-get runs only when a
# package is missing, and works as root without sudo.
#   --art   instead installs what scripts/make-art.py draws the story's pictures with (a developer
#           tool, not needed to build or play).
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev libsimdjson-dev libcurl4-openssl-dev libcpp-httplib-dev
  libpugixml-dev libssl-dev libstb-dev libfontconfig-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libbox2d-dev libbullet-dev
  xvfb xauth fonts-noto-cjk graphviz
  help2man desktop-file-utils appstream
  clang libclang-rt-14-dev
)
if [ "${1:-}" = "--art" ]; then
  packages=(python3 python3-pil fonts-noto-cjk)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
