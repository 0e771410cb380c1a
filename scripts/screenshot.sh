#!/usr/bin/env bash
# Takes the README's pictures of the main window. The console starts in a
# folder of its own, with a fresh config.ini and database.db, and its link
# on a socat pty pair whose console end goes by the README's name,
# /tmp/vexilo-lcd, so that the status bar shows what the reader will see;
# without a display it runs under a virtual X server.
set -euo pipefail
program=$(realpath "${1:-build/tools/screenshot}")
images=$(realpath -m "${2:-docs/images}")
mkdir -p "$images"

port=/tmp/vexilo-lcd
folder=$(mktemp -d /tmp/vexilo.XXXXXX)
# The name is taken with one symlink() to the pair's end in the folder: it
# fails where the name is there already, the README's pair or another run's
# (socat's own link= would silently replace it, and delete it on exit).
if ! ln -s "$folder/pty" "$port" 2>/dev/null; then
    rmdir "$folder"
    echo "screenshot: $port is there already: another pty pair (the README's socat," >&2
    echo "or a make screenshot) has it. End that one, or remove $port if nothing uses it." >&2
    exit 1
fi
socat_pid=
reader_pid=
cleanup() {
    for pid in $reader_pid $socat_pid; do
        kill "$pid" 2>/dev/null || true
    done
    # Only while it is still this run's: another may have taken it since.
    if [ "$(readlink "$port" || true)" = "$folder/pty" ]; then
        rm -f "$port"
    fi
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
    xvfb-run -a -s "-screen 0 1920x1080x24" "$program" "$port" "$images"
else
    "$program" "$port" "$images"
fi
echo "What the device received:"
xxd "$folder/wire"
