#!/usr/bin/env bash
# fuzz.sh: builds the libFuzzer targets (cmake --preset fuzz) and fuzzes each for a
# while, starting from the regression inputs in fuzz/regressions/NAME and the seed
# corpus made at build time; what it finds goes to build/fuzz/findings/NAME/.
#
#   scripts/fuzz.sh [-t SECONDS] [-j JOBS] [--replay] [TARGET...]
#
#   -t SECONDS  fuzz each target this long (default 60)
#   -j JOBS     parallel fuzzing jobs per target (default 1)
#   --replay    only run every kept input once (no fuzzing)
#   --no-build  use the targets as last built (for several runs side by side)
#   --build     only build the targets (no fuzzing)
#   --coverage  no fuzzing: the line coverage of each reader's own files by all
#               that is kept (corpus, seeds, regression inputs), measured with
#               clang's source coverage (cmake --preset fuzz-coverage)
#   TARGET      gif pcx iff puzzle_file picture_load hiscores huecrack_save
#               manual_pager dos_names dos_tree terminal_input photo_header
#               settings_file window_state headless_script (default: all)
#
# At the end it prints, per target, the executions, libFuzzer's coverage and the
# share of the edges of the reader's own source files that the corpus reaches. A
# finding makes the exit status 1; keep its input as a regression input with
#   cp build/fuzz/findings/NAME/crash-* fuzz/regressions/NAME/
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
jobs=1
replay_only=0
build_first=1
build_only=0
coverage_only=0
targets=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    -t) seconds="$2"; shift 2 ;;
    -j) jobs="$2"; shift 2 ;;
    --replay) replay_only=1; shift ;;
    --no-build) build_first=0; shift ;;
    --coverage) coverage_only=1; shift ;;
    --build) build_only=1; shift ;;
    -h|--help) sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[[ ${#targets[@]} -eq 0 ]] &&
  targets=(gif pcx iff puzzle_file picture_load hiscores huecrack_save manual_pager dos_names dos_tree terminal_input photo_header
    settings_file window_state headless_script)

# The reader's own files for each target: the coverage figure counts their edges.
declare -A reader_files=(
  [gif]="graphics/gif_reader.cpp"
  [pcx]="graphics/pcx_reader.cpp"
  [iff]="graphics/iff_reader.cpp"
  [puzzle_file]="games/jigsaw/puzzle_file.cpp"
  [picture_load]="games/jigsaw/picture_loading.cpp graphics/picture_format.cpp graphics/dos_byte_reader.cpp graphics/byte_source.cpp"
  [hiscores]="services/hiscores_file.cpp"
  [huecrack_save]="games/huecrack/huecrack_save_file.cpp"
  [manual_pager]="services/documentation_pager.cpp"
  [dos_names]="machine/dos/dos_path.cpp machine/dos/short_names.cpp machine/dos/wildcard.cpp"
  [dos_tree]="machine/dos/dos.cpp machine/dos/host_directory.cpp machine/dos/directory_listings.cpp machine/dos/file_handles.cpp"
  [photo_header]="hosts/import/photo_header.cpp"
  [terminal_input]="hosts/terminal/input_parser.cpp machine/keymap.cpp"
  [settings_file]="hosts/kit/settings_file.cpp hosts/kit/options.cpp"
  [window_state]="hosts/window/window_state.cpp"
  [headless_script]="hosts/headless/script.cpp"
)

if [[ $coverage_only -eq 1 ]]; then
  ./scripts/install-deps.sh --fuzz
  cmake --preset fuzz-coverage >/dev/null
  cmake --build --preset fuzz-coverage -j "${TANGLOO_BUILD_JOBS:-8}" --target fuzz_replays >/dev/null
  replays=build/fuzz-coverage/fuzz
  for name in "${targets[@]}"; do
    profile="$replays/$name.profraw"
    rm -f "$profile"
    LLVM_PROFILE_FILE="$profile" "$replays/replay_$name" "build/fuzz/corpus/$name" "$replays/seeds/$name" \
      "fuzz/regressions/$name" >/dev/null
    llvm-profdata merge -o "$replays/$name.profdata" "$profile"
    sources=()
    for file in ${reader_files[$name]}; do sources+=("$PWD/$file"); done
    llvm-cov report "$replays/replay_$name" "-instr-profile=$replays/$name.profdata" "${sources[@]}" |
      awk -v name="$name" '$1 == "TOTAL" { printf "%-14s lines %5d/%-5d (%s)  regions %5d/%-5d (%s)\n",
                                           name, $8 - $9, $8, $10, $2 - $3, $2, $4 }'
  done
  exit 0
fi

if [[ $build_first -eq 1 ]]; then
  ./scripts/install-deps.sh --fuzz
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "${TANGLOO_BUILD_JOBS:-8}" --target fuzz_targets >/dev/null
fi
[[ $build_only -eq 1 ]] && exit 0

build=build/fuzz/fuzz
status=0
summary=()
for name in "${targets[@]}"; do
  binary="$build/fuzz_$name"
  [[ -x "$binary" ]] || { echo "fuzz.sh: no target '$name'" >&2; exit 2; }
  corpus="build/fuzz/corpus/$name"
  findings="build/fuzz/findings/$name"
  mkdir -p "$corpus" "$findings" "fuzz/regressions/$name"
  log="build/fuzz/$name.log"
  options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "-artifact_prefix=$findings/")
  if [[ $replay_only -eq 1 ]]; then
    run=(-runs=0)
  else
    run=("-max_total_time=$seconds")
    [[ $jobs -gt 1 ]] && run+=("-jobs=$jobs" "-workers=$jobs")
  fi
  echo "== $name"
  if ! "$binary" "${options[@]}" "${run[@]}" "$corpus" "$build/seeds/$name" "fuzz/regressions/$name" >"$log" 2>&1; then
    echo "fuzz.sh: $name found a fault; see $log and $findings/" >&2
    tail -n 30 "$log" >&2
    status=1
    continue
  fi
  execs=$(grep -ho 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{s += $2} END {print s + 0}')
  cov=$(grep -hoE '(INITED|DONE|pulse|NEW|REDUCE) +cov: [0-9]+ ft: [0-9]+' "$log" | tail -n 1 | sed -E 's/.*(cov: [0-9]+ ft: [0-9]+)/\1/')
  # Edges of the reader's files that the whole corpus reaches.
  files="${reader_files[$name]}"
  edges=$("$binary" -runs=0 -print_coverage=1 "$corpus" "$build/seeds/$name" "fuzz/regressions/$name" 2>&1 |
    awk -v files="$files" -v root="$PWD/" '
      BEGIN { n = split(files, list, " "); for (i = 1; i <= n; ++i) wanted[root list[i]] = 1 }
      /^(COVERED|UNCOVERED)_FUNC:/ {
        for (i = 1; i <= NF; ++i) if ($i == "edges:") { split($(i + 1), e, "/"); }
        where = $NF; sub(/:[0-9]+$/, "", where);
        if (where in wanted) { covered += e[1]; total += e[2] }
      }
      END { if (total) printf "%d/%d edges (%.0f%%)", covered, total, 100 * covered / total; else printf "no edges found" }')
  summary+=("$(printf '%-14s %10s runs  %-22s  reader: %s' "$name" "$execs" "$cov" "$edges")")
done

echo
printf '%s\n' "${summary[@]}"
exit $status
