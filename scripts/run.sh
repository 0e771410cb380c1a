#!/usr/bin/env bash
# Starts the console; without a display it runs under a virtual X server.
set -euo pipefail
program=${1:-build/vexilo}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display is set: starting the console under xvfb-run (1920x1080)."
    exec xvfb-run -a -s "-screen 0 1920x1080x24" "$program"
fi
exec "$program"
