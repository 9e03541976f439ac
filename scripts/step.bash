# Sourced (not run) by the scripts that chain long tools: test,
# check-fresh-windows, wine-prefix.
#
#   step NAME COMMAND [ARG...]
#
# runs COMMAND with its output in a log of its own, so that a green run stays
# short. When it fails, it says which step failed and shows the end of its
# log, where tools say why they stopped, and returns COMMAND's status (under
# `set -e` the script stops there). The last line printed always names the
# step and the whole log, also when the block lands in another log whose end
# is shown in turn.
#
# The logs go into STEP_LOGS when set (kept, one per step, named after the
# script and the step); else into a temporary file removed when the step
# passes. `step_progress=1` prints one line per step as it ends ("NAME: ok,
# 12 s"); without it a passing step prints nothing.
#
# Any other command of the script's own (not one inside a function) that
# stops it under `set -e` names its line; a failed step has said so already
# (its last command is its own return).
step_stopped() {
  [[ $BASH_COMMAND == "return \"\$step_status\"" ]] ||
    echo "${0##*/}: stopped at line $1: $BASH_COMMAND (exit $2)" >&2
}
trap 'step_stopped "$LINENO" "$?"' ERR

step_progress="${step_progress:-}"

step() {
  local name=$1 script=${0##*/} log step_status=0 start=$SECONDS
  shift
  if [ -n "${STEP_LOGS:-}" ]; then
    mkdir -p "$STEP_LOGS"
    log="$STEP_LOGS/$script-${name//[^A-Za-z0-9]/-}.log"
  else
    log="$(mktemp "${TMPDIR:-/tmp}/$script-${name//[^A-Za-z0-9]/-}.XXXXXX.log")"
  fi
  # Run in the background and waited for: a shell function run as a
  # condition (`if f`, `f || …`) would have `set -e` switched off inside it.
  # Standard input is handed on (a here-document), which a background
  # command would otherwise lose.
  { "$@" <&3 3<&- >"$log" 2>&1 & } 3<&0
  wait $! || step_status=$?
  if [ "$step_status" -eq 0 ]; then
    if [ -n "$step_progress" ]; then
      # A test step tells what it ran, as ctest closes its own output.
      local summary
      summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed' "$log" | tail -n 1 || true)
      echo "$script: $name: ok, $((SECONDS - start)) s${summary:+ ($summary)}"
    fi
    [ -n "${STEP_LOGS:-}" ] || rm -f "$log"
    return 0
  fi
  local why="exit $step_status"
  # timeout(1) ends a command that hangs with 124.
  [ "$step_status" -eq 124 ] && why="timed out"
  {
    echo "$script: step \"$name\" failed ($why) after $((SECONDS - start)) s; the last 40 lines it printed:"
    tail -n 40 "$log" | sed 's/^/  | /'
    echo "$script: step \"$name\" failed ($why); whole log: $log"
  } >&2
  return "$step_status"
}
