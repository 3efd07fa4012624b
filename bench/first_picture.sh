#!/bin/sh
# first_picture.sh: how soon after its start each program's window shows a picture,
# Tangloo against DOSBox (at its own prompt, a fresh configuration) and against the
# least an SDL program does (bench_sdl_window_floor: SDL's video, a window, one
# colour), under one Xvfb, started in turn so that all three meet the same load.
# Each start is timed by bench_window_probe from the fork to the mapped window and to
# the first pixel of it that is not black; the medians are printed at the end.
# Usage: bench/first_picture.sh [TANGLOO]   (default build/default/tangloo)
#   BENCH_STARTS (default 9) starts of each; BENCH_DISPLAY (default :33);
#   BENCH_USER=NAME runs them as that user (when run as root): the X library
#   caches its compose table only for a user who is not root; BENCH_BEFORE=TANGLOO
#   adds another build of Tangloo (an earlier one) to each round; BENCH_ARGS are
#   given to Tangloo (e.g. "--window-size 640x480"); BENCH_FILES=N puts N more
#   files into the game directory (a tenth with long names), for a large one.
# Needs: xvfb, dosbox (Debian packages); bench_window_probe and bench_sdl_window_floor built.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tangloo=$(cd "$(dirname "${1:-$here/../build/default/tangloo}")" && pwd)/$(basename "${1:-tangloo}")
probe=$(dirname "$tangloo")/bench/bench_window_probe
floor=$(dirname "$tangloo")/bench/bench_sdl_window_floor
display=${BENCH_DISPLAY:-:33}
starts=${BENCH_STARTS:-9}
for tool in Xvfb dosbox; do
    command -v $tool >/dev/null || { echo "first_picture: needs $tool" >&2; exit 2; }
done
[ -x "$probe" ] && [ -x "$floor" ] || { echo "first_picture: build bench_window_probe and bench_sdl_window_floor first" >&2; exit 2; }
work=$(mktemp -d)
chmod 755 "$work"
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY="$display"
export SDL_AUDIODRIVER=dummy  # the same for all: no sound card here
sleep 1
mkdir -p "$work/game" "$work/home"
cp -r "$(dirname "$tangloo")/game/." "$work/game/"
[ -n "${BENCH_FILES:-}" ] && (cd "$work/game" && seq 0 $((BENCH_FILES - 1)) | awk '{
    name = $1 % 10 == 0 ? sprintf("Picture number %05d.gif", $1) : sprintf("P%07d.GIF", $1)
    printf "GIF87a" > name; close(name) }')
run_as=""
if [ -n "${BENCH_USER:-}" ] && [ "$(id -u)" = 0 ]; then
    chown -R "$BENCH_USER" "$work/game" "$work/home"
    run_as="setpriv --reuid=$(id -u "$BENCH_USER") --regid=$(id -g "$BENCH_USER") --clear-groups"
fi
# A home of their own: no remembered window, no settings, DOSBox's fresh configuration.
export HOME="$work/home"
unset XDG_CONFIG_HOME XDG_STATE_HOME XDG_CACHE_HOME XDG_DATA_HOME

# One start: prints its line and the two times into $work/NAME.
start() {
    name=$1
    shift
    $run_as "$probe" start "$@" >"$work/start" 2>/dev/null
    echo "$name: $(sed 's/; window 0x.*//' "$work/start")"
    sed -n 's/window after \([-0-9.]*\) ms, first picture after \([-0-9.]*\) ms.*/\1 \2/p' "$work/start" >>"$work/$name"
    pid=$(sed -n 's/.*pid \([0-9]*\).*/\1/p' "$work/start")
    sleep 1
    kill "$pid" 2>/dev/null || true
    sleep 0.5
    kill -9 "$pid" 2>/dev/null || true  # DOSBox may stay
    sleep 0.5
}

before=${BENCH_BEFORE:+$(cd "$(dirname "$BENCH_BEFORE")" && pwd)/$(basename "$BENCH_BEFORE")}
names="tangloo dosbox sdl-floor"
[ -n "$before" ] && names="tangloo-before $names"
for i in $(seq "$starts"); do
    # shellcheck disable=SC2086 # the arguments are meant to split
    [ -n "$before" ] && start tangloo-before "$before" --dir "$work/game" ${BENCH_ARGS:-}
    # shellcheck disable=SC2086
    start tangloo "$tangloo" --dir "$work/game" ${BENCH_ARGS:-}
    start dosbox dosbox
    start sdl-floor "$floor"
done
for name in $names; do
    sort -n -k2 "$work/$name" | awk -v name="$name" '
        { window[NR] = $1; picture[NR] = $2 }
        END {
            n = asort_window(window, NR)
            printf "%s: first picture median %.1f ms (%.1f-%.1f), window mapped median %.1f ms, %d starts\n",
                   name, picture[int((NR + 1) / 2)], picture[1], picture[NR], window[int((NR + 1) / 2)], NR
        }
        function asort_window(a, n,    i, j, t) {
            for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
            return n
        }'
done
