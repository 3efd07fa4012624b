#!/bin/sh
# idle_cpu.sh: what an idle main menu costs. Starts tangloo in a window under Xvfb,
# waits for the main menu (6 s, then until one second passes with at most 10 ms of
# CPU time), measures the process's CPU time (user + system, from
# /proc/PID/stat) over 10 seconds, and prints it as a percentage of one core; three
# runs, the median counts. Goal: at most 1%.
# Usage: bench/idle_cpu.sh [TANGLOO [GAME_DIR]]   (default build/default/tangloo, a temporary directory)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tangloo=${1:-$here/../build/default/tangloo}
game=${2:-}
settle_s=${IDLE_SETTLE_SECONDS:-6}
measure_s=${IDLE_MEASURE_SECONDS:-10}
[ -x "$tangloo" ] || { echo "idle_cpu: no executable at $tangloo" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "idle_cpu: needs xvfb-run (package xvfb)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -n "$game" ] || { game=$work/game; mkdir -p "$game"; }
tangloo=$(cd "$(dirname "$tangloo")" && pwd)/$(basename "$tangloo")

one_run() {
    xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
        "$1" --dir "$2" >"$3/log" 2>&1 &
        pid=$!
        ticks() { awk "{print \$14 + \$15}" "/proc/$pid/stat"; }
        sleep "$4"
        # The title and its transition are over once a whole second passes idle.
        for i in $(seq 1 30); do
            a=$(ticks); sleep 1; b=$(ticks)
            [ $((b - a)) -le 1 ] && break
        done
        before=$(ticks)
        sleep "$5"
        after=$(ticks)
        kill -TERM "$pid"   # the window closes: the program quits as the player would
        wait "$pid" || true
        hz=$(getconf CLK_TCK)
        awk -v t=$((after - before)) -v hz="$hz" -v s="$5" "BEGIN { printf \"%.2f\n\", 100 * t / hz / s }"
    ' sh "$tangloo" "$game" "$work" "$settle_s" "$measure_s"
}

results=""
for run in 1 2 3; do
    percent=$(one_run)
    echo "run $run: ${percent}% of one core over ${measure_s} s"
    results="$results $percent"
done
median=$(printf '%s\n' $results | sort -n | sed -n 2p)
echo "idle main menu: median ${median}% of one core (goal: at most 1%)"
