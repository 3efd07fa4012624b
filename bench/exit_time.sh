#!/bin/sh
# exit_time.sh: how soon the window goes and the process ends after the player is
# done. Starts tangloo in a window under Xvfb and ends it three ways: "Yes" to the
# main menu's quit question, the window closed at the main menu, the window closed
# on Echoette's play screen (SIGTERM, which SDL turns into a window close). For each
# it polls every 10 ms (xwininfo) for the window to be unmapped and for the process to
# end, and prints both times; five runs of each, the medians count.
# Usage: bench/exit_time.sh [TANGLOO]   (default build/default/tangloo)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tangloo=${1:-$here/../build/default/tangloo}
runs=${EXIT_RUNS:-5}
[ -x "$tangloo" ] || { echo "exit_time: no executable at $tangloo" >&2; exit 2; }
for tool in xvfb-run xdotool xwininfo bc; do
    command -v $tool >/dev/null || { echo "exit_time: needs $tool (scripts/install-deps.sh --tests)" >&2; exit 2; }
done
tangloo=$(cd "$(dirname "$tangloo")" && pwd)/$(basename "$tangloo")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run: prints "WINDOW_GONE_S PROCESS_ENDED_S".
one_run() {
    xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
        game=$(mktemp -d -p "$2")
        "$1" --dir "$game" >"$2/log" 2>&1 &
        pid=$!
        window=$(timeout 30 xdotool search --sync --onlyvisible --name "^Tangloo\$" | head -n 1)
        sleep 3   # the title screen and its transition
        xdotool windowfocus "$window"
        case "$3" in
            quit) xdotool key q; sleep 0.3; xdotool key q; sleep 1.5 ;;
            close-play) xdotool key e; sleep 0.3; xdotool key e; sleep 2; xdotool key p; sleep 0.3; xdotool key p; sleep 2 ;;
        esac
        now() { date +%s.%N; }
        start=$(now)
        if [ "$3" = quit ]; then xdotool key y; else kill -TERM "$pid"; fi
        gone=""
        while kill -0 "$pid" 2>/dev/null; do
            [ -z "$gone" ] && ! xwininfo -id "$window" 2>/dev/null | grep -q IsViewable && gone=$(now)
            sleep 0.01
        done
        ended=$(now)
        [ -n "$gone" ] || gone=$ended
        echo "$(echo "$gone - $start" | bc) $(echo "$ended - $start" | bc)"
    ' sh "$tangloo" "$work" "$1"
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

for how in quit close close-play; do
    gone_all=""
    ended_all=""
    for run in $(seq 1 "$runs"); do
        set -- $(one_run "$how")
        echo "$how run $run: window gone after ${1} s, process ended after ${2} s"
        gone_all="$gone_all $1"
        ended_all="$ended_all $2"
    done
    echo "$how: median window gone $(median $gone_all) s, process ended $(median $ended_all) s"
done
