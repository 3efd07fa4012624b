#!/bin/sh
# terminal_idle_cpu.sh: what an idle main menu costs in the terminal host. Starts
# `tangloo --terminal` in a tmux pane of its own, waits for the title screen and its
# effect (6 s), then measures the CPU time of all the process's threads (from
# /proc/PID/task/*/schedstat, in nanoseconds) over 10 seconds and prints it as a
# percentage of one core; three runs, the median counts. Goal: at most 1%.
# Usage: bench/terminal_idle_cpu.sh [TANGLOO]   (default build/default/tangloo)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tangloo=${1:-$here/../build/default/tangloo}
measure_s=${IDLE_MEASURE_SECONDS:-10}
[ -x "$tangloo" ] || { echo "terminal_idle_cpu: no executable at $tangloo" >&2; exit 2; }
command -v tmux >/dev/null || { echo "terminal_idle_cpu: needs tmux" >&2; exit 2; }
tangloo=$(cd "$(dirname "$tangloo")" && pwd)/$(basename "$tangloo")
work=$(mktemp -d)
socket=tangloo-idle-$$
tmux_() { tmux -f /dev/null -L "$socket" "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/game"

tmux_ new-session -d -x 80 -y 25 "exec '$tangloo' --terminal --dir '$work/game' 2>'$work/log'"
pid=$(tmux_ display -p -t 0 '#{pane_pid}')
cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ s += $1 } END { print s }'; }
sleep 6
results=""
for run in 1 2 3; do
    before=$(cpu_ns)
    sleep "$measure_s"
    after=$(cpu_ns)
    percent=$(awk -v t=$((after - before)) -v s="$measure_s" 'BEGIN { printf "%.3f", 100 * t / 1e9 / s }')
    echo "run $run: ${percent}% of one core over ${measure_s} s"
    results="$results $percent"
done
median=$(printf '%s\n' $results | sort -n | sed -n 2p)
echo "idle main menu in a terminal: median ${median}% of one core (goal: at most 1%)"
