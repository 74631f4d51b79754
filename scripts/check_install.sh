#!/usr/bin/env bash
# Lays the build out as `make install DESTDIR=<staging folder> PREFIX=/usr` does and checks that
# the staged program works: every file is in its place, the menu entry is valid, the
# command-line tool finds the installed automobile tables, and the command of the menu entry
# opens the main window on a virtual display.
# Usage: scripts/check_install.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >/dev/null
prefix=$stage/root/usr
entry=$prefix/share/applications/quorvant.desktop
for file in bin/quorvant bin/quorvant-cli share/quorvant/auto.bin \
    share/applications/quorvant.desktop share/icons/hicolor/scalable/apps/quorvant.svg \
    share/doc/Quorvant/help/amortization_schedule.html; do
    [[ -f "$prefix/$file" ]] || { echo "not installed: $file" >&2; exit 1; }
done
desktop-file-validate "$entry"

# Only the installed auto.bin can answer this: the build's copy is not beside the staged tool.
car='{"cost": 50000, "recovery_period": 5, "method": "200DB", "convention": "half-year",
      "placed_in_service": "2024-05-01", "auto_limits": true}'
echo "$car" | "$prefix/bin/quorvant-cli" depreciation --in - --json >/dev/null

# The menu entry's command, found on the PATH as a desktop finds it.
command=$(sed -n 's/^Exec=//p' "$entry")
export PATH="$prefix/bin:$PATH" QUORVANT_CONFIG_DIR="$stage/config" QUORVANT_DATA_DIR="$stage/data"
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
    $1 &
    program=$!
    trap "kill $program 2>/dev/null" EXIT
    for _ in $(seq 1 60); do
        xwininfo -root -tree | grep -q "\"Quorvant!, The Complete Loan Solution\"" && exit 0
        kill -0 $program 2>/dev/null || { echo "the program ended on its own" >&2; exit 1; }
        sleep 0.5
    done
    echo "no main window within 30 seconds" >&2
    exit 1' _ "$command"
echo "installed program starts from its menu entry"
