# What every end-to-end suite's helpers share: polled waits with time limits, and calyx started in
# the background and watched by its pid. Sourced by each suite's lib.sh, which gives fail, work and
# started, and by the savers' load benchmarks for the waits.

now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }

# wait_until SECONDS COMMAND...: polls the command until it succeeds; false when time runs out.
wait_until() {
  local limit=$(( $(now_ms) + ${1%.*} * 1000 ))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$(now_ms)" -lt "$limit" ] || return 1
    sleep 0.05
  done
}

# Runs calyx in the background; calyx_pid is its pid.
start_calyx() {
  "$CALYX" "$@" >"$work/calyx.out" 2>"$work/calyx.err" &
  calyx_pid=$!
  started+=("$calyx_pid")
}

# start_calyx with the clock frozen at midnight: the scene's generator is seeded with 0.
start_calyx_seeded() {
  TZ=UTC FAKETIME="2026-01-01 00:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    LD_PRELOAD=/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1 start_calyx "$@"
}

running() { kill -0 "$1" 2>/dev/null; }
stopped() { ! kill -0 "$1" 2>/dev/null; }

# expect_running SECONDS: calyx is still there after that long (a negative can only be waited out).
expect_running() {
  sleep "$1"
  running "$calyx_pid" || fail "calyx ended, expected it to go on"
}
