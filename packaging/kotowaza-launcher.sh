#!/bin/sh
# Starts this account's station of the ことわざ drill: the installation that
#   kotowaza-data install ~/kotowaza ...
# made. A station in another folder is started with that folder as the argument.
station=${1:-"$HOME/kotowaza"}
if [ ! -x "$station/kotowaza/kotowaza" ]; then
    echo "kotowaza: no installation in $station (make one with kotowaza-data install)" >&2
    exit 1
fi
exec "$station/kotowaza/kotowaza"
