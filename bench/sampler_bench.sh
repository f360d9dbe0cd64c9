#!/bin/bash
# Times QuintraLHS on two large sampler inputs: 10,000 instances of 100 variables
# of mixed kinds, and 32,767 instances of 514 variables (the largest sample the
# uncertainty run asks for).
#
#   bench/sampler_bench.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
sampler=$build/bin/QuintraLHS
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

kinds=(
  "NORMAL 800 100" "Truncated Normal 10 2 0.05 0.95" "Bounded Normal 10 2 7 13"
  "Lognormal 10 3" "Lognormal-N 1 0.5" "Bounded Lognormal 10 3 5 20"
  "Bounded Lognormal-N 1 0.5 1 5" "Truncated Lognormal 10 3 0.1 0.9"
  "Truncated Lognormal-N 1 0.5 0.1 0.9" "Uniform 0.002 0.006" "Loguniform 1 1000"
  "Triangular 1 2 5" "Beta 0 1 2 5" "Poisson 3.5" "Geometric 0.2" "Binomial 0.3 12"
  "Negative Binomial 0.4 3" "Hypergeometric 50 5 10" "Exponential 2" "Weibull 1.5 3"
  "Pareto 2.5 1" "Gamma 2 3" "Maximum Entropy 0 3 10" "Lognormal-B 1 100" "Normal-B 2 8"
)

# write_input NAME INSTANCES VARIABLES
write_input() {
  local f=$work/$1.lhi
  {
    printf 'LHSTITL  Sample Generation \r\nLHSOBS  %s\r\nLHSSEED  1\r\nLHSPVAL  1\r\n' "$2"
    printf 'LHSOUT   %s\r\nLHSPOST  %s\r\nLHSMSG   %s\r\nDATASET:\r\n' \
      "$work/$1.LSP" "$work/$1.MSP" "$work/$1.LMO"
    for ((v = 0; v < $3; v++)); do
      printf 'V%d     %s\r\n' "$v" "${kinds[v % ${#kinds[@]}]}"
    done
  } > "$f"
}

run() {
  write_input "$1" "$2" "$3"
  local start end
  start=$(date +%s.%N)
  "$sampler" "$work/$1.lhi"
  end=$(date +%s.%N)
  if [ -e "$work/LHS.ERR" ]; then
    echo "$1: sampler failed:"; cat "$work/$1.LMO"; exit 1
  fi
  printf '%-8s %6d instances x %3d variables  %8.3f s  (%s bytes)\n' "$1" "$2" "$3" \
    "$(echo "$end - $start" | bc)" "$(stat -c %s "$work/$1.LSP")"
  rm -f "$work/$1.LSP"
}

run Mixed 10000 100
run Largest 32767 514
