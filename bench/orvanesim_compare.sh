#!/bin/bash
# Times OrvaneSim runs of two builds side by side (for example the one before a change and the one
# after), alternating them on the same decks: the examples and the heavy variants.
#
#   bench/orvanesim_compare.sh BEFORE_BIN_DIR AFTER_BIN_DIR [REPEATS]
#
# BIN_DIR holds OrvaneSim (the heavy decks are written by AFTER_BIN_DIR/orvanesim_bench); a
# BEFORE_BIN_DIR of "-" times the second build alone.
# HEAVY="500 5000" and DETAILED="500" (defaults; "" for none) choose the heavy variants; CPUS="0,1" runs every program
# under `taskset -c 0,1`. Each line: deck, build, wall time (min and median of the repeats), CPU
# time of the median run, peak memory (largest of the repeats).
set -u
before=- after=$(cd "$2" && pwd) repeats=${3-3}
builds=(after)
if [[ $1 != - ]]; then
  before=$(cd "$1" && pwd)
  builds=(before after)
fi
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for d in "$root"/examples/*/*.OVC; do cp "$d" "$work/"; done
for n in ${HEAVY-500 5000}; do "$after/orvanesim_bench" --write-heavy "$n" "$work/Heavy$n.OVC"; done
for n in ${DETAILED-500}; do
  "$after/orvanesim_bench" --write-detailed "$n" "$work/HeavyDetailed$n.OVC"
done
pin=()
[[ -n ${CPUS-} ]] && pin=(taskset -c "$CPUS")
printf '%-18s %-7s %10s %10s %10s %10s\n' deck build "min s" "median s" "cpu s" "peak MB"
for deck in "$work"/*.OVC; do
  name=$(basename "$deck" .OVC)
  rm -f "$work"/*.times.*
  for ((r = 0; r < repeats; ++r)); do
    for b in "${builds[@]}"; do
      dir=$before
      [[ $b == after ]] && dir=$after
      (cd "$work" && /usr/bin/time -o "$work/$name.times.$b.$r" -f '%e %U %S %M' \
        "${pin[@]}" "$dir/OrvaneSim" "$deck" > /dev/null 2>&1)
    done
  done
  for b in "${builds[@]}"; do
    cat "$work/$name".times.$b.* | sort -n | awk -v name="$name" -v b="$b" '
      { wall[NR] = $1; cpu[NR] = $2 + $3; if ($4 > mem) mem = $4 }
      END { m = int((NR + 1) / 2)
            printf "%-18s %-7s %10.3f %10.3f %10.2f %10.1f\n", name, b, wall[1], wall[m], cpu[m], mem / 1024 }'
  done
done
