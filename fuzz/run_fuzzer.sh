#!/usr/bin/env bash
# Builds the libFuzzer target with clang and runs it for a bounded time on a
# seed corpus made from the end-to-end test programs and the examples.
#
#   fuzz/run_fuzzer.sh [SECONDS]      default 180
#
# Exits non-zero after a crash, a sanitizer report, a leak, a timeout, memory
# beyond the limit or a failed check of the target (a record counter not at 0,
# an internal consistency failure, a missing end-of-run report); the
# reproducer is then in fuzz/findings/ and is shown with libFuzzer's report and
# the compiler's output for it. The corpus that the fuzzer grows is kept in
# the build directory for the next run.
#   W3PC_FUZZ_BUILD     build directory (default build/fuzz)
#   W3PC_FUZZ_FINDINGS  where reproducers go (default fuzz/findings)
#   W3PC_FUZZ_CXX       the clang to build with (default clang++)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-180}
build=${W3PC_FUZZ_BUILD:-build/fuzz}
findings=${W3PC_FUZZ_FINDINGS:-fuzz/findings}
cxx=${W3PC_FUZZ_CXX:-clang++}
if ! command -v "$cxx" > /dev/null; then
  echo "fuzzing skipped: $cxx is not installed"
  exit 0
fi

cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER="$cxx" > /dev/null
cmake --build "$build" -j8 > "$build/build.log" 2>&1 || { cat "$build/build.log"; exit 1; }

# The free lists of the record heap must be off under the sanitizer, or a
# use of a released record would go unseen while fuzzing.
check_log=$build/released_record_check.log
if "$build/released_record_check" > "$check_log" 2>&1 || ! grep -q 'heap-use-after-free' "$check_log"; then
  cat "$check_log"
  echo "==== fuzzing FAILED: the fuzz build does not see a use of a released record"
  exit 1
fi
echo "the fuzz build sees a use of a released record"

# The seeds are made afresh each time, so that they follow the test programs.
seeds=$build/seeds
rm -rf "$seeds"
mkdir -p "$seeds" "$build/corpus" "$findings"
while IFS= read -r -d '' program; do
  name=${program//\//_}
  cp "$program" "$seeds/$name"
done < <(find tests/programs examples -name '*.pas' -print0)
if command -v python3 > /dev/null; then
  python3 bench/generate_program.py routines --routines 3 -o "$seeds/generated_routines.pas"
  python3 bench/generate_program.py names --count 40 --order shuffled -o "$seeds/generated_names.pas"
fi

before=$(ls -A "$findings")
log=$build/fuzz.log
echo "fuzzing for $seconds s ($(find "$seeds" -type f | wc -l) seeds); log in $log"
status=0
"$build/compile_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -dict=fuzz/pascal.dict -artifact_prefix="$findings/" -print_final_stats=1 \
  "$build/corpus" "$seeds" > "$log" 2>&1 || status=$?

mapfile -t found < <(comm -13 <(echo "$before") <(ls -A "$findings") | sed "s|^|$findings/|")
if [[ $status -eq 0 && ${#found[@]} -eq 0 ]]; then
  grep -E '^(stat::|Done )' "$log" || true
  echo "fuzzing found nothing"
  exit 0
fi

echo "==== fuzzing FAILED (status $status); the end of libFuzzer's log, without its progress lines:"
{ grep -v -E '^#[0-9]+[[:space:]]' "$log" || true; } | tail -n 150
for reproducer in "${found[@]}"; do
  echo "==== reproducer $reproducer ($(wc -c < "$reproducer") bytes), base64:"
  base64 "$reproducer"
  echo "==== as text (at most 20000 bytes):"
  head -c 20000 "$reproducer" | cat -v
  echo
  echo "==== the target on it:"
  "$build/compile_fuzzer" -timeout=10 -rss_limit_mb=2048 "$reproducer" 2>&1 | tail -n 80 || true
done
exit 1
