# Helpers of the end-to-end cases: displays, processes started and ended by pid, polled waits with
# time limits, screenshots. Sourced by run.sh.

work=$(mktemp -d /tmp/calyx-e2e.XXXXXX)
started=()
immutable=''  # a folder given the immutable flag, taken off again at the end
export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/corvane-oriel-calyx/settings.reg
unset XSCREENSAVER_WINDOW
# The X11 saver, whatever session the tests run in.
unset WAYLAND_DISPLAY CALYX_DISPLAY

cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -z "$immutable" ] || chattr -i "$immutable"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/calyx.err" ] && sed 's/^/  calyx: /' "$work/calyx.err" >&2
  [ -s "$work/xvfb.err" ] && sed 's/^/  Xvfb: /' "$work/xvfb.err" >&2
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/processes.sh"

# Xvfb on a display number it picks itself; DISPLAY is set to it. Extra arguments go to Xvfb.
start_display() {
  local fd_file=$work/display.$RANDOM
  [ $# -gt 0 ] || set -- -screen 0 1024x768x24
  # -noreset: the server does not restart when its last client leaves, refusing connections meanwhile.
  Xvfb -displayfd 3 -nolisten tcp -noreset "$@" 3>"$fd_file" 2>"$work/xvfb.err" &
  started+=($!)
  wait_until 30 test -s "$fd_file" || fail "Xvfb did not start"
  export DISPLAY=:$(head -n1 "$fd_file")
  wait_until 30 xdpyinfo || fail "display $DISPLAY does not answer"
}

# expect_exit SECONDS [CODE]: calyx ends within the time, with exit code CODE (default 1; 128 + N
# for an end by signal N, as the shell tells it).
expect_exit() {
  wait_until "$1" stopped "$calyx_pid" || fail "calyx still runs after $1 s"
  local code=0 expected=${2:-1}
  wait "$calyx_pid" || code=$?
  [ "$code" -eq "$expected" ] || fail "exit code $code, expected $expected"
}

# The id of a shown window with exactly that name, once there is one. (xdotool's search misses the
# names of SDL's message boxes; xwininfo reads every form.)
viewable_window() {
  local id
  for id in $(xwininfo -root -tree | awk -v name="\"$1\":" 'index($0, name) { print $1 }'); do
    [[ $(xwininfo -id "$id" 2>/dev/null) == *"Map State: IsViewable"* ]] && { echo "$id"; return 0; }
  done
  return 1
}

window_named() {
  wait_until "${2:-60}" viewable_window "$1" || fail "no window \"$1\""
  viewable_window "$1"
}

# The colour of one pixel of a picture as "r,g,b".
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# render_frames WxH: the first 100 frames of the scene seeded with 0, as the headless renderer
# composes them, each kept as the signature of its pixels; render before calyx starts, so that the
# screen is still within them when it is looked at.
render_frames() {
  local frames=$work/frames-$1
  "$CALYX_RENDER" --seed 0 --size "$1" --frames 100 --out "$frames/" 2>/dev/null || fail "calyx-render failed"
  identify -format '%#\n' "$frames"/frame-*.png >"$work/signatures-$1"
}

# Screenshots (of the whole screen, or of one window) until one is a whole frame of the scene, for
# at most 60 s: the first frame comes one interval after start-up, and a screenshot may fall between
# the rectangles of one presentation.
shows_a_frame() {
  local window=$1 size=$2 crop=${3:-} shot=$work/shot.png
  import -window "$window" "$shot" 2>/dev/null || return 1
  [ -z "$crop" ] || convert "$shot" -crop "$crop" +repage "$shot"
  grep -qx "$(identify -format '%#' "$shot")" "$work/signatures-$size"
}

expect_frame_on_screen() {
  wait_until 60 shows_a_frame "$@" && return 0
  cp "$work/shot.png" /tmp/calyx-e2e-last-shot.png
  fail "the screen shows no frame of the scene (last screenshot: /tmp/calyx-e2e-last-shot.png)"
}

write_settings() {
  mkdir -p "${settings%/*}"
  printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Durnex\\Corvane Oriel Calyx]\n%s\n' "$1" >"$settings"
}

# A plain window of the given size; plain_window is its id in hexadecimal.
start_plain_window() {
  "$PLAIN_WINDOW" "$1" "$2" >"$work/plain.out" &
  started+=($!)
  plain_pid=$!
  wait_until 30 test -s "$work/plain.out" || fail "the plain window did not show"
  plain_window=$(head -n1 "$work/plain.out")
}
