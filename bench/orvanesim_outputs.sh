#!/bin/bash
# Runs OrvaneSim on every example deck and on heavy variants of the sample dam, and compares the
# outputs (.OUT apart from the banner's date/time line, .HCT, .BRE) with a reference folder.
#
#   bench/orvanesim_outputs.sh BUILD_DIR save REF_DIR     writes the reference outputs
#   bench/orvanesim_outputs.sh BUILD_DIR check REF_DIR    compares against them (exit 1 on a difference)
#
# HEAVY="200 500" (default) chooses the ordinate counts of the heavy variants (SIMPLE method),
# DETAILED="500" (default) those of the DETAILED-method variants.
set -u
build=$(cd "$1" && pwd) mode=$2 ref=$3
root=$(cd "$(dirname "$0")/.." && pwd)
sim=$build/bin/OrvaneSim
bench=$build/bin/orvanesim_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for d in "$root"/examples/*/*.OVC; do cp "$d" "$work/"; done
for n in ${HEAVY-200 500}; do "$bench" --write-heavy "$n" "$work/Heavy$n.OVC"; done
for n in ${DETAILED-500}; do "$bench" --write-detailed "$n" "$work/HeavyDetailed$n.OVC"; done
status=0
mkdir -p "$ref"
for deck in "$work"/*.OVC; do
  name=$(basename "$deck" .OVC)
  start=$(date +%s.%N)
  (cd "$work" && "$sim" "$deck" > /dev/null 2>&1)
  end=$(date +%s.%N)
  printf '%-18s %8.3f s' "$name" "$(echo "$end - $start" | bc)"
  # The banner's date/time line is the only line allowed to differ.
  for f in "$work/$name".*; do
    case "$f" in *.OVC | *.console) continue ;; esac
    base=$(basename "$f")
    if [[ $base == *.OUT ]]; then
      sed -E '1,3{s/Execution Date-[0-9\/]+/Execution Date-/;s/Time-[0-9:]+/Time-/}' "$f" > "$work/cmp.tmp"
    else
      cp "$f" "$work/cmp.tmp"
    fi
    if [[ $mode == save ]]; then
      cp "$work/cmp.tmp" "$ref/$base"
    elif ! cmp -s "$work/cmp.tmp" "$ref/$base"; then
      printf ' DIFFERS:%s' "$base"
      status=1
    fi
  done
  if [[ $mode == check ]]; then
    for r in "$ref/$name".*; do
      [[ $r == *.console ]] && continue
      [[ -e "$work/$(basename "$r")" ]] || { printf ' MISSING:%s' "$(basename "$r")"; status=1; }
    done
  fi
  echo
done
exit $status
