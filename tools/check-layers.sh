#!/usr/bin/env bash
# Fails when a source file includes a header from a room above its own, or from another
# screen. Rooms from the bottom: platform, core, records and school, reports, the screens
# (menu, drill, teacher, print: none includes another), app; tools and bench may use all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

rank() {
    case $1 in
    platform) echo 0 ;;
    core) echo 1 ;;
    records | school) echo 2 ;;
    reports) echo 3 ;;
    menu | drill | teacher | print) echo 4 ;;
    app) echo 5 ;;
    *) echo "" ;;
    esac
}

violations=0
while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    include=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${rest#*:}")
    from=${file%%/*}
    to=${include%%/*}
    [ "$include" != "$to" ] || continue # a header beside the file
    from_rank=$(rank "$from")
    to_rank=$(rank "$to")
    [ -n "$from_rank" ] && [ -n "$to_rank" ] || continue
    if ((to_rank > from_rank)) || { ((to_rank == 4 && from_rank == 4)) && [ "$from" != "$to" ]; }; then
        echo "$file:$line: includes $include, a room above $from"
        violations=$((violations + 1))
    fi
done < <(grep -rnE '^\s*#\s*include "' --include='*.h' --include='*.cpp' \
    platform core records school reports menu drill teacher print app 2>/dev/null || true)

if ((violations)); then
    echo "$violations include(s) point up the rooms' order" >&2
    exit 1
fi
echo "Every include points down the rooms' order."
