# How much of one core a saver and its display server use over a while, for the savers' load
# benchmarks. Sourced; needs now_ms (tests/e2e/processes.sh).

# utime + stime of a process in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure_load SAVER_PID SERVER_PID SECONDS: sleeps that long, then sets saver_share and server_share
# (per cent of one core over the time, two decimals), startup_ms (the saver's CPU before it) and
# peak_mib (the saver's peak resident memory).
measure_load() {
  local saver=$1 server=$2 hz start_ms end_ms saver_start server_start
  hz=$(getconf CLK_TCK)
  saver_start=$(cpu_ticks "$saver")
  server_start=$(cpu_ticks "$server")
  start_ms=$(now_ms)
  sleep "$3"
  local saver_ticks=$(( $(cpu_ticks "$saver") - saver_start )) server_ticks=$(( $(cpu_ticks "$server") - server_start ))
  end_ms=$(now_ms)
  share() { awk -v t="$1" -v hz="$hz" -v ms=$((end_ms - start_ms)) 'BEGIN { printf "%.2f", 100 * t / hz / (ms / 1000) }'; }
  saver_share=$(share "$saver_ticks")
  server_share=$(share "$server_ticks")
  startup_ms=$(awk -v t="$saver_start" -v hz="$hz" 'BEGIN { printf "%.0f", 1000 * t / hz }')
  peak_mib=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$saver/status")
}
