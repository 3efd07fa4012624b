#!/bin/sh
# window_compare.sh: Tangloo's window against DOSBox at its own prompt, side by side
# in one run under one Xvfb (with GLX, so SDL finds Mesa's software OpenGL as on a
# machine without GPU drivers). For each program: when its first window and first
# picture appear, its resident memory, CPU and wake-ups idle, with the pointer moving
# over its own window at 125 Hz and 500 Hz and beside it (over the screen outside the
# window) at 500 Hz, and key to changed pixels; for Tangloo also the CPU of screen
# transitions and of the Jigsaw scramble. Every figure is taken from outside, through
# the X server (bench_window_probe) and /proc.
# Usage: bench/window_compare.sh [TANGLOO]   (default build/default/tangloo)
# Needs: xvfb, xdotool, dosbox (Debian packages); bench_window_probe built (libxtst-dev).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tangloo=${1:-$here/../build/default/tangloo}
probe=$(dirname "$tangloo")/bench/bench_window_probe
display=${BENCH_DISPLAY:-:33}
seconds=${BENCH_SECONDS:-10}
for tool in Xvfb xdotool dosbox; do
    command -v $tool >/dev/null || { echo "window_compare: needs $tool" >&2; exit 2; }
done
[ -x "$probe" ] || { echo "window_compare: build bench_window_probe first" >&2; exit 2; }
work=$(mktemp -d)
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY="$display"
sleep 1
mkdir -p "$work/game" "$work/home"
cp -r "$(dirname "$tangloo")/game/." "$work/game/"
cp "$work"/game/PICTURES/* "$work/game/"
export SDL_AUDIODRIVER=dummy  # the same for both: no sound card here

# Starts a program, leaves its pid in $pid and its window in $window. A start is
# timed from the fork to the first pixel of its window that is not black.
start() {
    name=$1
    shift
    "$probe" start "$@" >"$work/start"
    echo "$name start: $(cat "$work/start")"
    pid=$(sed -n 's/.*pid \([0-9]*\).*/\1/p' "$work/start")
    sleep 1
    window=$(xdotool search --onlyvisible --pid "$pid" | tail -1)
}

measure() {
    name=$1
    key1=$2
    key2=$3
    sleep 6  # past the start-up and the title's transition
    echo "$name idle:     $("$probe" cpu "$seconds" "$pid")"
    echo "$name 125 Hz:   $("$probe" motion 125 "$seconds" "$pid" over "$window")"
    echo "$name 500 Hz:   $("$probe" motion 500 "$seconds" "$pid" over "$window")"
    echo "$name beside:   $("$probe" motion 500 "$seconds" "$pid" beside "$window")"
    echo "$name keys:     $("$probe" keys "$window" 100 "$key1" "$key2")"
}

keys() {
    for key in "$@"; do
        xdotool key --delay 0 "$key"
        sleep 0.3
    done
}

# Five starts of each, the last one kept for the rest.
starts() {
    name=$1
    shift
    for i in 1 2 3 4; do
        start "$name" "$@"
        sleep 2
        kill "$pid"
        sleep 1
    done
    start "$name" "$@"
}

starts tangloo "$tangloo" --dir "$work/game"
measure tangloo Down Up
xdotool mousemove --window "$window" 5 5
# Screen transitions: into the Jigsaw menu and back, each a transition of 20-25 ticks.
"$probe" cpu 8 "$pid" >"$work/transitions" &
measuring=$!
for i in 1 2 3; do keys j j; sleep 0.7; keys Escape; sleep 0.7; done
wait $measuring
echo "tangloo transitions (6 in 8 s): $(cat "$work/transitions")"
keys j j
sleep 1.5
keys l l
xdotool type --delay 20 FRACT16.GIF
keys Return
sleep 2
keys c c
sleep 1
echo "tangloo scramble: $("$probe" cpu "$seconds" "$pid")"
kill "$pid"
sleep 2

HOME=$work/home starts dosbox dosbox
measure dosbox a BackSpace
kill "$pid"
sleep 1
