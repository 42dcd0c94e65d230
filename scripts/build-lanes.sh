# shellcheck shell=bash
# Sourced by the scripts that build libraries from the sources of Debian's own packages (the
# Windows and web builds).
#   build_in_lanes LANES START READY ENTRY...
# builds the libraries ENTRY ("NAME:…", the rest the caller's), up to LANES at once, each as
# soon as those it builds on are: `READY ENTRY` says whether they are, `START ENTRY` builds it
# (in the background). Libraries built in this run are in `lanes_done` (NAME=1). After a
# failure no other library starts; those running finish. Fails when any failed or could never
# start, with their names in `lanes_failed` and the entries not built in `lanes_pending`.

build_in_lanes() {
  local lanes="$1" start_one="$2" is_ready="$3"
  shift 3
  local -A running=()
  local entry pid status
  local waiting=()
  declare -gA lanes_done=()
  lanes_failed=()
  lanes_pending=("$@")
  while ((${#lanes_pending[@]})) || ((${#running[@]})); do
    waiting=()
    for entry in "${lanes_pending[@]}"; do
      if ((${#lanes_failed[@]} == 0)) && ((${#running[@]} < lanes)) && "$is_ready" "$entry"; then
        "$start_one" "$entry" &
        running[$!]="${entry%%:*}"
      else
        waiting+=("$entry")
      fi
    done
    lanes_pending=("${waiting[@]}")
    if ((${#running[@]})); then
      status=0
      wait -n -p pid "${!running[@]}" || status=$?
      if ((status == 0)); then lanes_done[${running[$pid]}]=1; else lanes_failed+=("${running[$pid]}"); fi
      unset "running[$pid]"
    elif ((${#lanes_pending[@]})); then
      break
    fi
  done
  ((${#lanes_failed[@]} == 0 && ${#lanes_pending[@]} == 0))
}
