#!/usr/bin/env bash
# Runs each fuzz target of a coverage build (preset fuzz-coverage) once over every input of its seed
# corpus and prints, per target, the lines and regions of its reader's source files that they reach;
# the lines none reaches go to BUILD_DIR/fuzz/<target>/unreached.txt.
# Usage: coverage.sh BUILD_FUZZ_COVERAGE_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
src=$(dirname "$here")
# Debian names the tools after clang's version; the unversioned names are optional links.
major=$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)
profdata=$(command -v "llvm-profdata-$major" || command -v llvm-profdata)
cov=$(command -v "llvm-cov-$major" || command -v llvm-cov)

declare -A readers=(
  [run_mode]="src/host/run_mode.cpp src/text/integer_text.cpp"
  [text_utils]="src/text/text_utils.cpp"
  [decode_text]="src/text/scrambler.cpp"
  [regedit]="src/settings/regedit_document.cpp"
  [file_store]="platform/common/file_value_store.cpp src/settings/regedit_document.cpp src/settings/registry.cpp src/settings/password.cpp"
  [dib]="src/gfx/dib_decode.cpp"
  [jpeg]="src/gfx/jpeg_decode.cpp"
  [region]="src/gfx/region.cpp"
  [info_sheet]="src/scene/info_sheet.cpp"
  [prompt_model]="src/dialogs/password_prompt_model.cpp"
  [hosted_run]="src/host/hosted_run.cpp"
  [speed_choice]="src/host/speed_choice.cpp src/settings/registry.cpp"
  [render_options]="tools/render/render_options.cpp tools/render/video_timing.cpp tools/render/video_format.cpp"
)

printf '%-15s %13s %13s  %s\n' target lines regions "reader files"
for binary in "$build"/fuzz/fuzz_*; do
  name=${binary##*/fuzz_}
  [ -n "${readers[$name]:-}" ] || { echo "$name: no reader files listed in $0" >&2; exit 1; }
  work=$build/fuzz/$name
  rm -rf "$work" && mkdir -p "$work"
  find "$here/corpus/$name" -type f -print0 |
    LLVM_PROFILE_FILE="$work/%p.profraw" xargs -0 "$binary" -runs=1 >"$work/log" 2>&1
  "$profdata" merge -sparse -o "$work/merged.profdata" "$work"/*.profraw
  files=()
  for f in ${readers[$name]}; do files+=("$src/$f"); done
  total=$("$cov" report "$binary" -instr-profile="$work/merged.profdata" "${files[@]}" | grep '^TOTAL')
  # TOTAL regions missed cover functions missed cover lines missed cover [branches missed cover]
  read -r _ regions rmissed _ _ _ _ lines lmissed _ _ <<<"$total"
  "$cov" export -format=lcov "$binary" -instr-profile="$work/merged.profdata" "${files[@]}" |
    awk -v root="$src/" '/^SF:/ { file = substr($0, 4); sub(root, "", file) } /^DA:.*,0$/ { split(substr($0, 4), d, ","); print file ":" d[1] }' \
      >"$work/unreached.txt"
  printf '%-15s %5d / %5d %5d / %5d  %s\n' "$name" $((lines - lmissed)) "$lines" $((regions - rmissed)) "$regions" \
    "${readers[$name]}"
done
