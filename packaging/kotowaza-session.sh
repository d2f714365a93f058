#!/bin/sh
# The desktop session "ことわざ教室": the account's station shows the family's program menu
# as its whole session, and leaving the menu ("終了") ends the session. The station is the
# installation that
#   kotowaza-data install ~/kotowaza ...
# made, or the folder given as the argument.
station=${1:-"$HOME/kotowaza"}
menu="$station/起動/プログラムメニューc.exe"
if [ ! -x "$menu" ]; then
    echo "kotowaza-session: no program menu in $station (make the installation with kotowaza-data install)" >&2
    exit 1
fi
exec "$menu"
