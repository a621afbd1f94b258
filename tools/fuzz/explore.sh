#!/usr/bin/env bash
# Fuzzes every target (or the named ones) for a while with random seeds and
# the targets' dictionaries, away from CI, and sums up what was found.
#
#   tools/fuzz/explore.sh [MINUTES] [TARGET...]    MINUTES per target, default 10
#
# Builds the targets in build/fuzz-explore/build, then runs KK_FUZZ_PARALLEL
# targets at once (default 6). Each target's findings land in
# build/fuzz-explore/<target>/: crash-*, leak-*, timeout-* and oom-* inputs,
# corpus/ with the new interesting inputs, and log.txt. An input worth keeping
# goes into fuzz/<folder>/corpus/ (a failure as regression-<what>), where ctest
# replays it from then on.
set -euo pipefail
source "$(dirname "$0")/../build/setup.sh"
cd "$KK_ROOT"

minutes="${1:-10}"
shift || true
parallel="${KK_FUZZ_PARALLEL:-6}"
out="build/fuzz-explore"
build="$out/build"

kk_configure "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKK_SANITIZE=ON -DKK_FUZZ=ON -DKK_TESTS=OFF -DKK_BENCH=OFF
manifest="$build/fuzz/targets.txt"
names=()
while IFS=$'\t' read -r name _; do
  if [ "$#" -eq 0 ] || [[ " $* " == *" $name "* ]]; then names+=("$name"); fi
done <"$manifest"
if [ "${#names[@]}" -eq 0 ]; then
  echo "no fuzz target matches: $*" >&2
  exit 1
fi
cmake --build "$build" -j "${KK_FUZZ_BUILD_JOBS:-4}" --target "${names[@]}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

fuzz_one() {
  local name="$1" program="$2" corpus="$3" dict="$4"
  local dir="$out/$name"
  mkdir -p "$dir/corpus"
  # Fork mode goes on after a crash, so one run can collect several findings;
  # new inputs go to the first folder, the kept corpus is only read.
  "$program" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time=$((minutes * 60)) -dict="$dict" -timeout=10 -rss_limit_mb=2048 \
    -close_fd_mask=2 -artifact_prefix="$dir/" "$dir/corpus" "$corpus" >"$dir/log.txt" 2>&1 || true
}

echo "Fuzzing ${#names[@]} targets for $minutes min each, $parallel at once; findings in $out/"
running=0
while IFS=$'\t' read -r name program corpus dict; do
  [[ " ${names[*]} " == *" $name "* ]] || continue
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "  $(date +%H:%M) $name"
  fuzz_one "$name" "$program" "$corpus" "$dict" &
  running=$((running + 1))
done <"$manifest"
wait || true

echo
echo "Findings (copy what is worth keeping into fuzz/<folder>/corpus/):"
found=0
for name in "${names[@]}"; do
  dir="$out/$name"
  count() { find "$dir" -maxdepth 1 -name "$1-*" | wc -l; }
  crashes=$(count crash) leaks=$(count leak) timeouts=$(count timeout) ooms=$(count oom)
  fresh=$(find "$dir/corpus" -type f | wc -l)
  printf '  %-24s %3d crash  %3d leak  %3d timeout  %3d oom  %5d new inputs\n' \
    "$name" "$crashes" "$leaks" "$timeouts" "$ooms" "$fresh"
  if [ $((crashes + leaks + timeouts + ooms)) -gt 0 ]; then
    found=1
    # One line per kind and place of fault, with how often it was hit.
    grep -hoE "SUMMARY: .*" "$dir/log.txt" | sort | uniq -c | sort -rn | sed 's/^/      /' |
      head -20
  fi
done
exit "$found"
