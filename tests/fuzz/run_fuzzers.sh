#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while on a copy of its
# stored corpus. Fails on any crash or broken rule; exits 77 (skipped) when no
# clang++ with libFuzzer is at hand.
#
#   run_fuzzers.sh CLANGXX BUILD_DIR SECONDS [TARGET...]
#
# By hand, for a long run of one target:
#   bash tests/fuzz/run_fuzzers.sh clang++ build-fuzz-clang 300 game
set -euo pipefail

clangxx=${1:-}
build_dir=${2:?build directory}
seconds=${3:?seconds per target}
shift 3 || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(key_decoder answer_line game)

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_root=$(cd "$here/../.." && pwd)

if [[ -z "$clangxx" || "$clangxx" == *NOTFOUND ]] || ! command -v "$clangxx" >/dev/null; then
  echo "no clang++: fuzzers skipped"
  exit 77
fi
mkdir -p "$build_dir"
probe="$build_dir/libfuzzer_probe"
if ! printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' |
  "$clangxx" -x c++ - -fsanitize=fuzzer,address,undefined -o "$probe" 2>/dev/null; then
  echo "$clangxx has no libFuzzer runtime: fuzzers skipped"
  exit 77
fi

# The project's own libraries, built with clang for the fuzzers alone: with
# debug information for the reports, and warnings as errors only in the fuzz
# code, as clang may warn where the project's compiler does not. A folder
# configured from another source (the fuzzers' former build of their own)
# starts afresh.
if [[ -f "$build_dir/CMakeCache.txt" ]] &&
  ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$source_root" "$build_dir/CMakeCache.txt"; then
  rm -rf "$build_dir/CMakeCache.txt" "$build_dir/CMakeFiles"
fi
if ! { cmake -S "$source_root" -B "$build_dir" -DCMAKE_CXX_COMPILER="$clangxx" \
  -DCMAKE_BUILD_TYPE=Debug -DBRIMHOLT_TESTS=OFF -DBRIMHOLT_FUZZERS=ON -DBRIMHOLT_WERROR=OFF &&
  cmake --build "$build_dir" --parallel "$(nproc)" --target fuzzers; } >"$build_dir/build.log" 2>&1; then
  cat "$build_dir/build.log"
  echo "the fuzz targets did not build"
  exit 1
fi

fuzzers="$build_dir/tests/fuzz"
failed=0
for target in "${targets[@]}"; do
  corpus="$build_dir/corpus/$target"
  artifacts="$build_dir/artifacts/$target"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$artifacts"
  cp "$here/corpus/$target/"* "$corpus/"
  dictionary=()
  [[ -f "$here/$target.dict" ]] && dictionary=(-dict="$here/$target.dict")
  echo "== $target: ${seconds}s"
  if ! "$fuzzers/fuzz_$target" "$corpus" "${dictionary[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    2>"$build_dir/$target.log"; then
    failed=1
    tail -n 60 "$build_dir/$target.log"
    echo "== $target FAILED; reproduce with: $fuzzers/fuzz_$target $artifacts/<crash file>"
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$build_dir/$target.log" || true
  fi
done
exit $failed
