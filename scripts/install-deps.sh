#!/usr/bin/env bash
# Installs the Debian packages the console needs to build, run and test.
# Only what dpkg does not already report as installed is fetched, with one
# apt-get update before the first install.
set -euo pipefail

packages=(
    build-essential cmake
    qtbase5-dev libqt5serialport5-dev libqt5sql5-sqlite qttools5-dev-tools qttools5-dev
    qttranslations5-l10n
    pkg-config libsodium-dev libsqlite3-dev libxcb1-dev
    socat xxd xvfb xauth x11-utils openbox fonts-noto-cjk fonts-liberation
)

# One dpkg-query for all of them: it prints a line for each package it knows,
# so a package without an "install ok installed" line is missing.
installed=$(dpkg-query -W -f='${Status} ${Package}\n' "${packages[@]}" 2>/dev/null \
    | awk '$1 == "install" && $2 == "ok" && $3 == "installed" { print $4 }' || true)
missing=()
for p in "${packages[@]}"; do
    if ! grep -qxF "$p" <<<"$installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
