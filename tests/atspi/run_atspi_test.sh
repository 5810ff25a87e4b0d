#!/usr/bin/env bash
# Runs the accessibility-bus test on a virtual X screen of its own, with a
# session bus and the accessibility bus of its own, and a settings store in
# the build tree. Usage: run_atspi_test.sh PROGRAM SCRIPT WORK_DIR
set -euo pipefail
program=$1
script=$2
work=$3

for tool in Xvfb dbus-run-session /usr/libexec/at-spi-bus-launcher xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps"; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' || { echo "missing python3-pyatspi: run scripts/install-deps"; exit 1; }

rm -rf "$work"
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime LC_ALL=C.UTF-8

# The X server picks a free display and tells its number.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 10 display <"$work/display"
export DISPLAY=:$display
unset QT_QPA_PLATFORM

dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    # Ready once it answers for the accessibility bus, however long that takes.
    until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1; do
        kill -0 $launcher 2>/dev/null || { echo "the accessibility bus launcher ended"; exit 1; }
        sleep 0.05
    done
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb /usr/bin/python3 "$1" "$2"
    status=$?
    kill $launcher 2>/dev/null || true
    exit $status
' run_atspi_test "$script" "$program" 2> >(grep -v "Failed to set fd limit" >&2)
