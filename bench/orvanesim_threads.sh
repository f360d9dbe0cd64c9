#!/bin/bash
# Times OrvaneSim on one processor and on all of them, on a deck that keeps the crest flow busy for
# thousands of routing steps: examples/HeronLake (a drawdown through the hood inlet over the
# SIMPLE crest) with its inflow made CARDS cards of five 500-cfs ordinates (default 1000, the
# 5000-ordinate ceiling). Checks that the outputs of every run are the same, and the same as those
# of a BEFORE build when one is given.
#
#   bench/orvanesim_threads.sh AFTER_BIN_DIR [BEFORE_BIN_DIR] [REPEATS]
#
# BIN_DIR holds OrvaneSim (a Release build). Each line: build, processors, wall time (min and
# median of the repeats), CPU time (user + system) of the median run and the share of the
# machine's processor time the hypervisor gave other guests during it (steal: on a shared host
# the times say little once it is more than a few percent); then per build the median wall time
# on one processor over that on all of them, and the CPU time on all over that on one.
# The runs of the two builds alternate, so that a change in the machine's load touches both alike.
set -u
after=$(cd "$1" && pwd) before=${2:--} repeats=${3:-3}
[[ $before != - ]] && before=$(cd "$before" && pwd)
cards=${CARDS-1000}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
all=$(nproc)

# The machine's stolen and total processor time so far (clock ticks, all processors).
ticks() { awk '/^cpu / { print $9, $2 + $3 + $4 + $5 + $6 + $7 + $8 + $9 }' /proc/stat; }

# The HYD table's ordinate cards become `cards` cards of 500 cfs.
awk -v cards="$cards" '
  /^HYD / { print; hyd = 1; next }
  hyd && /^ENDTABLE/ {
    for (i = 0; i < cards; ++i) printf "%20s%-10s%-10s%-10s%-10s%-10s\r\n", "", "500.0", "500.0", "500.0", "500.0", "500.0"
    hyd = 0
  }
  hyd { next }
  { print }
' "$root/examples/HeronLake/HeronLake.OVC" > "$work/Drawdown.OVC"

builds=(after)
[[ $before != - ]] && builds=(before after)
printf '%-7s %10s %10s %10s %10s %8s\n' build processors "min s" "median s" "cpu s" "steal %"
status=0
for ((r = 0; r < repeats; ++r)); do
  for b in "${builds[@]}"; do
    dir=$after
    [[ $b == before ]] && dir=$before
    for cpus in 0 "0-$((all - 1))"; do
      run=$work/$b.$cpus.$r
      mkdir -p "$run"
      cp "$work/Drawdown.OVC" "$run/"
      read -r steal0 total0 < <(ticks)
      (cd "$run" && /usr/bin/time -o "$work/times.$b.$cpus.$r" -f '%e %U %S' \
        taskset -c "$cpus" "$dir/OrvaneSim" Drawdown.OVC > /dev/null 2>&1)
      read -r steal1 total1 < <(ticks)
      awk -v s=$((steal1 - steal0)) -v t=$((total1 - total0)) \
        'END { printf " %.1f\n", (t > 0 ? 100 * s / t : 0) }' < /dev/null >> "$work/times.$b.$cpus.$r"
      # Outputs without the banner's date and time, for the comparison.
      for f in "$run"/Drawdown.*; do
        case "$f" in *.OVC) continue ;; esac
        sed -E '1,3{s/Execution Date-[0-9\/]+/Execution Date-/;s/Time-[0-9:]+/Time-/}' "$f" > "$f.cmp"
      done
    done
  done
done

# Every run's outputs against the first one's.
first=$(ls -d "$work"/*.0.0 | head -1)
for run in "$work"/*.*.*; do
  [[ -d $run ]] || continue
  for f in "$first"/*.cmp; do
    if ! cmp -s "$f" "$run/$(basename "$f")"; then
      echo "DIFFERS: $(basename "$run") $(basename "$f" .cmp)"
      status=1
    fi
  done
done
grep -q "End of Run" "$first/Drawdown.OUT.cmp" || { echo "the run did not end"; status=1; }

for b in "${builds[@]}"; do
  for cpus in 0 "0-$((all - 1))"; do
    n=1
    [[ $cpus != 0 ]] && n=$all
    for t in "$work"/times."$b.$cpus".*; do paste -d ' ' - - < "$t"; done | sort -n | awk -v b="$b" -v n="$n" '
      { wall[NR] = $1; cpu[NR] = $2 + $3; steal[NR] = $4 }
      END { m = int((NR + 1) / 2)
            printf "%-7s %10d %10.2f %10.2f %10.2f %8.1f\n", b, n, wall[1], wall[m], cpu[m], steal[m]
            printf "%s %s\n", wall[m], cpu[m] > "/dev/stderr" }' 2>> "$work/medians.$b"
  done
done
# Per build: how many times faster all processors are than one (median wall times), and the CPU
# time on all of them over that on one (median runs).
for b in "${builds[@]}"; do
  awk -v b="$b" 'NR == 1 { w1 = $1; c1 = $2 } NR == 2 { wn = $1; cn = $2 }
    END { printf "%-7s speed-up %.2f, CPU ratio %.2f\n", b, w1 / wn, cn / c1 }' "$work/medians.$b"
done
[[ $status == 0 ]] && echo "outputs: the same in every run"
exit $status
