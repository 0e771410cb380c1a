#!/usr/bin/env bash
# Runs a test program on its own virtual X screen under a window manager
# (openbox), for what only a managed window shows: where the window manager
# puts a window, and whether the program knows the place. Exit 77 (skipped)
# when a tool is missing.
set -u
for tool in xvfb-run openbox xprop xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
exec xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    # The window manager is up once the root window names its check window.
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        sleep 0.1
    done
    QT_QPA_PLATFORM=xcb "$@"
    status=$?
    kill "$wm"
    wait "$wm" 2>/dev/null
    exit "$status"' underwm "$@"
