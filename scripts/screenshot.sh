#!/usr/bin/env bash
# Takes the README's pictures of the main window. The console starts in a
# folder of its own, with a fresh config.ini and database.db, and its link
# on a socat pty pair; without a display it runs under a virtual X server.
set -euo pipefail
program=$(realpath "${1:-build/tools/screenshot}")
images=$(realpath -m "${2:-docs/images}")
mkdir -p "$images"

folder=$(mktemp -d /tmp/vexilo.XXXXXX) # short: the status bar shows the port
socat_pid=
reader_pid=
cleanup() {
    for pid in $reader_pid $socat_pid; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$folder"
}
trap cleanup EXIT

socat pty,raw,echo=0,link="$folder/pty" pty,raw,echo=0,link="$folder/device" &
socat_pid=$!
for _ in $(seq 100); do
    [ -e "$folder/pty" ] && [ -e "$folder/device" ] && break
    sleep 0.05
done
[ -e "$folder/pty" ] || { echo "socat made no pty pair" >&2; exit 1; }
# The device's end, read as the device would; shown once the console is done.
cat "$folder/device" >"$folder/wire" &
reader_pid=$!

cd "$folder"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$program" "$folder/pty" "$images"
else
    "$program" "$folder/pty" "$images"
fi
echo "What the device received:"
xxd "$folder/wire"
