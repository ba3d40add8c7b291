# Sourced by the timing scripts of bench/: median_goal WHAT AGAINST GOAL CHECK RATIO... prints the
# ratios' median against the goal and, when CHECK is 1, ends the script with exit 1 above it.
median_goal() {
  local what=$1 against=$2 goal=$3 check=$4; shift 4
  local median
  median=$(printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p")
  echo "median ratio: $median (goal: at most $goal)"
  ((check)) || return 0
  if awk -v r="$median" -v goal="$goal" 'BEGIN { exit !(r <= goal) }'; then
    echo "$what: within the goal (at most $goal x $against)"
  else
    echo "$what: over the goal of $goal x $against" >&2
    exit 1
  fi
}
