#!/bin/bash
# Runs libFuzzer programs for a while each and prints what they did.
#   scripts/fuzz-run.sh BINDIR SECONDS [TARGET...]
# Every target works on a fresh copy of its seeds (fuzz/corpus/TARGET) in a
# folder under ${TMPDIR:-/tmp}, which is removed afterwards unless it holds a
# finding; FUZZ_JOBS targets run at a time (default 2). Exits 1 when any
# target found something.
set -u
bindir=${1:?bin folder, e.g. build-fuzz/fuzz}
seconds=${2:?seconds per target}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
bindir=$(cd "$bindir" && pwd)
if [ $# -eq 0 ]; then
  set -- $(cd "$root/fuzz" && ls *.cpp | grep -v replay_main | sed 's/\.cpp$//')
fi
jobs=${FUZZ_JOBS:-2}
work=$(mktemp -d "${TMPDIR:-/tmp}/tessel-fuzzrun-XXXXXX")

run_one() {
  local t=$1 w=$work/$1
  mkdir -p "$w/corpus" "$w/findings"
  cp "$root/fuzz/corpus/$t/"* "$w/corpus/" 2>/dev/null
  (cd "$w" && "$bindir/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$w/findings/" corpus >log 2>&1)
  echo $? >"$w/rc"
}

targets=("$@")
for ((i = 0; i < ${#targets[@]}; i += jobs)); do
  for t in "${targets[@]:i:jobs}"; do run_one "$t" & done
  wait
done

status=0
printf '%-16s %12s %8s  %s\n' target executions exec/s findings
for t in "${targets[@]}"; do
  w=$work/$t
  units=$(grep -oP 'number_of_executed_units:\s+\K\d+' "$w/log" || echo '?')
  rate=$(grep -oP 'average_exec_per_sec:\s+\K\d+' "$w/log" || echo '?')
  found=$(ls "$w/findings" | head -1)
  if [ -n "$found" ] || [ "$(cat "$w/rc")" != 0 ]; then
    status=1
    printf '%-16s %12s %8s  %s\n' "$t" "$units" "$rate" "$w/findings/${found:-(see $w/log)}"
  else
    printf '%-16s %12s %8s  %s\n' "$t" "$units" "$rate" none
    rm -rf "$w"
  fi
done
rmdir "$work" 2>/dev/null
exit $status
