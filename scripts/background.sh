# One command a script runs in the background, and its stop: signalled only
# while bash still lists it among its running jobs. Bash frees the process
# number when it reaps the command; after that the system gives the number
# to whatever process comes, so a stop after the end must signal nothing.
# Source it: . scripts/background.sh
background_pid=

# Starts the command (with the redirections of the call) in the background.
#   background_start COMMAND...
background_start() {
  "$@" &
  background_pid=$!
}

# Succeeds while the command runs (not yet reaped).
background_running() {
  local pid
  [ -n "$background_pid" ] || return 1
  for pid in $(jobs -rp); do
    [ "$pid" = "$background_pid" ] && return 0
  done
  return 1
}

# The command's status, once it has ended.
background_wait() {
  wait "$background_pid"
}

# The processes below a process, itself first.
background_tree() {
  local child
  echo "$1"
  for child in $(pgrep -P "$1"); do background_tree "$child"; done
}

# Sends TERM to the command and the processes below it, if it still runs.
background_stop() {
  background_running || return 0
  # shellcheck disable=SC2046
  kill -TERM $(background_tree "$background_pid") 2>/dev/null || true
}
