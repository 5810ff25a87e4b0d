#!/usr/bin/env bash
# Plays the won deal under Orca (orca_session.sh WORK_DIR COMMAND...), and
# once more in a fresh session when the first run fails. Orca 43 on a
# heavily loaded machine now and then loses a key event of its own (seen
# about once in twenty full test runs, never on a quiet machine); a fault of
# the game's fails both runs. Exit 77 (skipped) passes straight through.
set -uo pipefail
here=$(dirname "$0")
work=$1
shift
"$here/orca_session.sh" "$work" "$@"
status=$?
if [[ $status -eq 0 || $status -eq 77 ]]; then
    exit $status
fi
echo "The first run failed (status $status): once more, in a fresh session."
"$here/orca_session.sh" "$work-again" "$@"
