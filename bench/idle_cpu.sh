#!/bin/sh
# idle_cpu.sh: what an idle main menu costs. Starts tangloo in a window under Xvfb,
# waits for the main menu (6 s, then until one second passes with at most 10 ms of
# CPU time), measures the process's CPU time (user + system, from
# /proc/PID/stat) over 10 seconds, and prints it as a percentage of one core, with the
# wake-ups of its busiest thread per timer tick (context switches, /proc/PID/task);
# three runs, the median counts. Goals: at most 1%, at most one wake-up a tick.
# IDLE_KEYS="e e,p p" first types each comma-separated group of keys into the window
# (xdotool names, 3 s apart), e.g. to measure the Echoette play screen.
# Usage: bench/idle_cpu.sh [TANGLOO [GAME_DIR]]   (default build/default/tangloo, a temporary directory)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tangloo=${1:-$here/../build/default/tangloo}
game=${2:-}
settle_s=${IDLE_SETTLE_SECONDS:-6}
keys=${IDLE_KEYS:-}
measure_s=${IDLE_MEASURE_SECONDS:-10}
[ -x "$tangloo" ] || { echo "idle_cpu: no executable at $tangloo" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "idle_cpu: needs xvfb-run (package xvfb)" >&2; exit 2; }
[ -z "$keys" ] || command -v xdotool >/dev/null || { echo "idle_cpu: IDLE_KEYS needs xdotool" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "$game" ] || { game=$work/game; mkdir -p "$game"; }
tangloo=$(cd "$(dirname "$tangloo")" && pwd)/$(basename "$tangloo")

one_run() {
    xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
        "$1" --dir "$2" >"$3/log" 2>&1 &
        pid=$!
        ticks() { awk "{print \$14 + \$15}" "/proc/$pid/stat"; }
        # Context switches of each thread, the most of any one.
        switches() { for t in /proc/$pid/task/*; do awk "/ctxt_switches/ { n += \$2 } END { print n }" "$t/status"; done; }
        sleep "$4"
        echo "$6" | tr "," "\n" | while read -r group; do
            [ -n "$group" ] || continue
            xdotool search --onlyvisible --name "^Tangloo\$" windowfocus --sync key $group
            sleep 3
        done
        # The title and its transition are over once a whole second passes idle.
        for i in $(seq 1 30); do
            a=$(ticks); sleep 1; b=$(ticks)
            [ $((b - a)) -le 1 ] && break
        done
        before=$(ticks)
        switches >"$3/before"
        sleep "$5"
        after=$(ticks)
        switches >"$3/after"
        kill -TERM "$pid"   # the window closes: the program quits as the player would
        wait "$pid" || true
        hz=$(getconf CLK_TCK)
        wakes=$(paste "$3/before" "$3/after" | awk "{ d = \$2 - \$1; if (d > m) m = d } END { print m + 0 }")
        awk -v t=$((after - before)) -v hz="$hz" -v s="$5" -v w="$wakes" \
            "BEGIN { printf \"%.2f %.2f\n\", 100 * t / hz / s, w / (s * 1193180 / 65536) }"
    ' sh "$tangloo" "$game" "$work" "$settle_s" "$measure_s" "$keys"
}

what=${keys:+after keys $keys}
results=""
wakes=""
for run in 1 2 3; do
    set -- $(one_run)
    echo "run $run: ${1}% of one core over ${measure_s} s, ${2} wake-ups a tick"
    results="$results $1"
    wakes="$wakes $2"
done
median=$(printf '%s\n' $results | sort -n | sed -n 2p)
median_wakes=$(printf '%s\n' $wakes | sort -n | sed -n 2p)
echo "idle ${what:-main menu}: median ${median}% of one core (goal: at most 1%), ${median_wakes} wake-ups a tick (goal: at most 1)"
