#!/usr/bin/env bash
# One fuzz target as ctest runs it: every kept input first (the seeds and the
# regression inputs, any of which failing fails the test), then a bounded
# exploration from a fixed seed, so the same checkout gives the same result.
#   replay.sh FUZZER CORPUS DICT SCRATCH RUNS SEED
# Inputs the exploration finds go to SCRATCH (emptied first), never to CORPUS.
set -euo pipefail
fuzzer="$1" corpus="$2" dict="$3" scratch="$4" runs="$5" seed="$6"
rm -rf "$scratch"
mkdir -p "$scratch/new"
# Without address randomisation the same input takes the same path every run
# (containers keyed by pointers order alike), so the exploration repeats.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi
# libFuzzer's leak check after each input re-runs inputs depending on other
# threads' allocations, which shifts the exploration from run to run; a leak
# still fails the test, reported by LeakSanitizer when the program ends.
# The readers' messages about bad input (one stderr line each) would drown
# the log; sanitizer and libFuzzer reports still come through.
exec "${norandom[@]}" "$fuzzer" -seed="$seed" -runs="$runs" -dict="$dict" \
  -timeout=30 -detect_leaks=0 -rss_limit_mb=2048 -close_fd_mask=2 -reload=0 \
  -print_final_stats=1 -artifact_prefix="$scratch/" "$scratch/new" "$corpus"
