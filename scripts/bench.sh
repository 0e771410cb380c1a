#!/usr/bin/env bash
# Runs every benchmark program of the build and prints its figures.
set -euo pipefail
build=${1:-build}
status=0
for b in "$build"/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    case "$(basename "$b")" in
        bench_startup|bench_caption|bench_language) xvfb-run -a -s "-screen 0 1920x1080x24" "$b" || status=1 ;;
        *) QT_QPA_PLATFORM=offscreen "$b" || status=1 ;;
    esac
done
exit $status
