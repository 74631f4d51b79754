#!/usr/bin/env bash
# Starts the desktop program, or explains how when there is no display.
set -euo pipefail
program="$1"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found: run it under a virtual X server with: xvfb-run -a -s '-screen 0 1024x768x24' $program" >&2
    exit 1
fi
exec "$program"
