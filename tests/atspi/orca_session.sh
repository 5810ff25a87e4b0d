#!/usr/bin/env bash
# Runs a command inside a desktop session of its own on a virtual X screen,
# as a blind player's desktop is: a session bus, the accessibility bus with
# accessibility switched on, a window manager, speech-dispatcher speaking
# through its silent dummy output, and the Orca screen reader writing what it
# says into a debug file. Everything lives under WORK_DIR; the command sees
# ORCA_DEBUG_FILE and ORCA_PID. Usage: orca_session.sh WORK_DIR COMMAND...
# Exits 77 when Orca or speech-dispatcher is not installed.
set -euo pipefail
work=$1
shift

for tool in orca speech-dispatcher openbox; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
for tool in Xvfb dbus-daemon /usr/libexec/at-spi-bus-launcher xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps"; exit 1; }
done

rm -rf "$work"
mkdir -p "$work/config/speech-dispatcher" "$work/cache" "$work/data" "$work/runtime"
chmod 700 "$work/runtime"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data \
    XDG_RUNTIME_DIR=$work/runtime LC_ALL=C.UTF-8 LANG=C.UTF-8
unset QT_QPA_PLATFORM SPEECHD_ADDRESS

children=()
stop_children() {
    local i
    for ((i = ${#children[@]} - 1; i >= 0; i--)); do
        kill "${children[$i]}" 2>/dev/null || true
    done
    [[ -n ${DBUS_SESSION_BUS_PID:-} ]] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
}
trap stop_children EXIT

# The X server picks a free display and tells its number.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
children+=($!)
read -r -t 30 display <"$work/display"
export DISPLAY=:$display

eval "$(dbus-daemon --session --fork --print-address=1 --print-pid=1 |
    { read -r address; read -r pid; echo "DBUS_SESSION_BUS_ADDRESS='$address' DBUS_SESSION_BUS_PID=$pid"; })"
export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
children+=($!)
# The accessibility bus answers once it is up; switching it on tells every
# toolkit that a screen reader listens.
for _ in $(seq 1 300); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1 && break
    sleep 0.1
done
dbus-send --session --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true

openbox --sm-disable >"$work/openbox.log" 2>&1 &
children+=($!)

cat >"$work/config/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" "dummy.conf"
DefaultModule dummy
CONF
speech-dispatcher -d -s -t 0 -C "$work/config/speech-dispatcher" >"$work/speechd.log" 2>&1 &
children+=($!)

# Orca refuses to start while any other process of this user is named
# "orca", on any display, and names itself so: on a shared machine one
# player's screen reader would keep every other session's from starting.
# This one lives in its own session bus and hears only this screen, so it
# starts whatever else runs, and under the name "python3", in nobody's way.
# Its debug file is written line by line, so that each line can be waited for.
export ORCA_DEBUG_FILE=$work/orca.txt
/usr/bin/python3 - --debug-file="$ORCA_DEBUG_FILE" >"$work/orca.log" 2>&1 <<'PY' &
import builtins, functools, runpy, sys
sys.argv[0] = "/usr/bin/orca"
launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
main = launcher["main"]
main.__globals__["otherOrcas"] = lambda: []
main.__globals__["setProcessName"] = lambda name: None
main.__globals__["open"] = functools.partial(builtins.open, buffering=1)
sys.exit(main())
PY
ORCA_PID=$!
children+=($ORCA_PID)
export ORCA_PID QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb

set +e
"$@"
status=$?
set -e
exit $status
