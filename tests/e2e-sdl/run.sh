#!/usr/bin/env bash
# End-to-end cases of calyx, the Linux saver, one per run: run.sh CASE. Needs CALYX, CALYX_RENDER and
# PLAIN_WINDOW (set by CTest). Exit code 0 passed, 1 failed, 77 skipped.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

main_window="Corvane Oriel Calyx v2"

saver_ends_on_moves() {
  start_display
  start_calyx /s
  no_taskbar_entry "$(window_named "$main_window")"
  local moves=() i
  for i in $(seq 1 30); do moves+=(mousemove $((300 + i * 7)) $((300 + i * 3))); done
  xdotool "${moves[@]}"
  expect_exit 20
}

# One move into the band ends the saver on each side; the band is 5 pixels wide at the left and top
# and 4 at the right and bottom of the 1024 x 768 screen.
saver_edge_band() {
  start_display
  local point
  for point in "4 300" "1020 300" "500 4" "500 764"; do
    xdotool mousemove 500 300
    start_calyx /s
    window_named "$main_window" >/dev/null
    xdotool mousemove $point
    expect_exit 20
  done
}

saver_edge_inside() {
  start_display
  start_calyx /s
  window_named "$main_window" >/dev/null
  xdotool mousemove 5 300 mousemove 1019 300 mousemove 500 5 mousemove 500 763
  expect_running 1.5
  xdotool mousemove 4 300
  expect_exit 20
}

# Keys that type a character end the saver; a shift key alone types none.
saver_keys() {
  start_display
  local key
  for key in a Return Escape; do
    start_calyx /s
    local window
    window=$(window_named "$main_window")
    xdotool key shift
    expect_running 1.2
    xdotool key "$key"
    expect_exit 20
  done
}

saver_shows_the_frame() {
  start_display
  render_frames 1024x768
  start_calyx_seeded /s
  window_named "$main_window" >/dev/null
  expect_frame_on_screen root 1024x768
  xdotool key a
  expect_exit 20
}

# Two monitors side by side as Xinerama joins them (Xephyr, whose screens can be placed, inside
# Xvfb): 1024 x 768 on the left, the primary, and 800 x 600 on its right.
start_two_monitors() {
  command -v Xephyr >/dev/null || { echo "Xephyr missing"; exit 77; }
  start_display -screen 0 1900x800x24
  local fd_file=$work/xephyr.display
  Xephyr -displayfd 3 -nolisten tcp -noreset -screen 1024x768 -origin 1024,0 -screen 800x600 +xinerama \
    3>"$fd_file" 2>"$work/xephyr.err" &
  started+=($!)
  wait_until 30 test -s "$fd_file" || fail "Xephyr did not start"
  export DISPLAY=:$(head -n1 "$fd_file")
  wait_until 30 xdpyinfo || fail "Xephyr does not answer"
}

# The scene on the primary, black on the second.
saver_two_monitors() {
  start_two_monitors
  render_frames 1024x768
  start_calyx_seeded /s
  window_named "$main_window" >/dev/null
  expect_frame_on_screen root 1024x768 1024x768+0+0
  import -window root "$work/both.png"
  convert "$work/both.png" -crop 800x600+1024+0 +repage "$work/second.png"
  [ "$(convert "$work/second.png" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" = 0 ] \
    || fail "the second monitor is not black"
  xdotool key a
  expect_exit 20
}

# Moves on the other monitor count like moves away from the edges: a few do nothing (although the
# pointer is far past the primary's right edge), many end the saver; a click there leaves the
# keyboard with the saver.
saver_other_monitor() {
  start_two_monitors
  start_calyx /s
  window_named "$main_window" >/dev/null
  xdotool mousemove 500 300
  sleep 1.2
  local moves=() i
  for i in $(seq 1 5); do moves+=(mousemove $((1300 + i * 9)) $((300 + i * 4))); done
  xdotool "${moves[@]}"
  expect_running 1.5
  xdotool click 1
  expect_running 1.5
  xdotool key a
  expect_exit 20
  start_calyx /s
  window_named "$main_window" >/dev/null
  moves=()
  for i in $(seq 1 30); do moves+=(mousemove $((1300 + i * 7)) $((300 + i * 3))); done
  xdotool "${moves[@]}"
  expect_exit 20
}

# The edge band follows the screen's size as it is at each move: a move at x = 797 lies in the band
# of an 800 wide screen, not of the 1024 wide one the saver started on (Xephyr resizes by RandR).
saver_screen_size_change() {
  command -v Xephyr >/dev/null || { echo "Xephyr missing"; exit 77; }
  start_display -screen 0 1280x1024x24
  local fd_file=$work/xephyr.display
  Xephyr -displayfd 3 -nolisten tcp -noreset -resizeable -screen 1024x768 3>"$fd_file" 2>"$work/xephyr.err" &
  started+=($!)
  wait_until 30 test -s "$fd_file" || fail "Xephyr did not start"
  export DISPLAY=:$(head -n1 "$fd_file")
  wait_until 30 xdpyinfo || fail "Xephyr does not answer"
  start_calyx /s
  window_named "$main_window" >/dev/null
  xdotool mousemove 500 300
  xrandr -s 800x600 >/dev/null 2>&1 || fail "the screen cannot be resized"
  wait_until 30 bash -c "xdpyinfo | grep -q 'dimensions: *800x600'" || fail "the screen keeps its size"
  sleep 1.2
  xdotool mousemove 797 300
  expect_exit 20
}

# Every window of the saver sits under its hidden application window: none asks for a taskbar entry.
no_taskbar_entry() {
  xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "window $1 asks for a taskbar entry"
}

# Types into the prompt window that shows next and answers it with Enter.
answer_prompt() {
  local window
  window=$(window_named Password)
  no_taskbar_entry "$window"
  xdotool type --delay 20 "$1"
  xdotool key Return
  wait_until 30 bash -c "! xwininfo -id $window" || fail "the prompt did not close"
}

password_change_and_gate() {
  start_display
  # /a alone: nothing on Linux names a window after it.
  start_calyx /a
  answer_prompt "s3cret"
  answer_prompt "s3cret"
  expect_exit 20
  grep -q '^"password"=' "$settings" || fail "no password stored"
  ! grep -q 's3cret' "$settings" || fail "the password is stored as typed"
  [ "$(stat -c %a "$settings")" = 600 ] || fail "the settings file is $(stat -c %a "$settings"), not 600"
  [ "$(stat -c %a "${settings%/*}")" = 700 ] || fail "its folder is $(stat -c %a "${settings%/*}"), not 700"

  start_calyx /s
  local window
  window=$(window_named "$main_window")
  xdotool key a
  # The scene goes on behind the prompt: the screen's top band, away from it, changes.
  window_named Password >/dev/null
  import -window root -crop 1024x200+0+0 "$work/before.png"
  changed() {
    import -window root -crop 1024x200+0+0 "$work/after.png" &&
      [ "$(identify -format '%#' "$work/before.png")" != "$(identify -format '%#' "$work/after.png")" ]
  }
  wait_until 30 changed || fail "the scene stands still behind the prompt"
  answer_prompt "wrong"
  expect_running 1
  xdotool key a
  answer_prompt "s3cret"
  expect_exit 20
}

# i3, a real window manager, on the display, with a binding that leaves a mark and one that closes
# the focused window.
start_window_manager() {
  command -v i3 >/dev/null || { echo "i3 missing"; exit 77; }
  cat >"$work/i3.config" <<CONFIG
# i3 config file (v4)
font -misc-fixed-medium-r-normal--13-120-75-75-C-70-iso10646-1
bindsym Mod4+5 exec touch $work/binding-fired
bindsym Mod4+q kill
CONFIG
  i3 -c "$work/i3.config" >"$work/i3.out" 2>&1 &
  started+=($!)
  wait_until 30 i3-msg -q nop || fail "i3 does not answer"
}

# The window manager closes the saver's window, as its kill command does.
close_saver() { i3-msg -q "[title=\"^$main_window\$\"] kill" || fail "i3 did not close the window"; }

# Without a password the window manager keeps its keys and its close ends the saver.
window_manager_without_a_password() {
  start_display
  start_window_manager
  start_calyx /s
  window_named "$main_window" >/dev/null
  xdotool key super+5
  wait_until 10 test -e "$work/binding-fired" || fail "the window manager's binding did not fire"
  close_saver
  expect_exit 20
}

# With a password the saver holds keyboard and pointer: no binding fires, and the window manager's
# close, like a key, asks for the password, which alone ends the saver.
window_manager_with_a_password() {
  start_display
  start_window_manager
  write_settings "\"password\"=\"$(scrambled s3cret)\""
  start_calyx /s
  window_named "$main_window" >/dev/null
  # The keys reach the saver instead, where they type no character.
  xdotool key super+5 key super+q
  expect_running 1.5
  [ ! -e "$work/binding-fired" ] || fail "the window manager's binding fired over the locked saver"
  close_saver
  answer_prompt "wrong"
  expect_running 1
  close_saver
  answer_prompt "s3cret"
  expect_exit 20
}

# Another client's grab held for good (as an open menu would): no saver that looks locked, one line.
password_lock_refused() {
  start_display
  write_settings "\"password\"=\"$(scrambled s3cret)\""
  "$PLAIN_WINDOW" 200 200 --grab >"$work/plain.out" &
  started+=($!)
  wait_until 30 test -s "$work/plain.out" || fail "the grabbing window did not show"
  start_calyx /s
  expect_exit 20
  grep -q "the screen cannot be locked" "$work/calyx.err" || fail "no line on the refused lock"
  [ "$(wc -l <"$work/calyx.err")" -eq 1 ] || fail "more than one line: $(cat "$work/calyx.err")"
}

password_change_mismatch() {
  start_display
  start_calyx /a 0
  answer_prompt "one"
  answer_prompt "two"
  local box
  box=$(window_named calyx)
  xdotool windowfocus "$box" key Return
  expect_exit 20
  ! grep -q '^"password"=' "$settings" || fail "a password was stored"
}

# A box open over the running saver (a stored password of the wrong type, read at the gate) keeps the
# scene and the timers going, stays above the saver's window, and SIGTERM still ends the process.
box_keeps_the_saver_going() {
  start_display
  write_settings '"password"=dword:00000005'
  start_calyx /s
  local window
  window=$(window_named "$main_window")
  wait_until 60 many_colours || fail "the scene is not drawn"
  xdotool key a
  local box=''
  other_window() {
    local id
    for id in $(xwininfo -root -tree | awk -v name="\"$main_window\":" 'index($0, name) { print $1 }'); do
      [ $((id)) -ne $((window)) ] && [[ $(xwininfo -id "$id" 2>/dev/null) == *IsViewable* ]] && { echo "$id"; return 0; }
    done
    return 1
  }
  wait_until 30 other_window || fail "no box over the saver"
  box=$(other_window)
  no_taskbar_entry "$box"
  grep -q "Invalid data type for 'password'\\." "$work/calyx.err" || fail "the failure is not reported"
  # The box's middle shows the box, not the scene: it lies above the saver's window.
  local geometry x y w
  geometry=$(xdotool getwindowgeometry --shell "$box")
  x=$(sed -n 's/^X=//p' <<<"$geometry") y=$(sed -n 's/^Y=//p' <<<"$geometry") w=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
  import -window root "$work/over.png"
  [ "$(pixel "$work/over.png" $((x + w - 8)) $((y + 8)))" = "192,192,192" ] || fail "the box is not on top"
  import -window root -crop 1024x120+0+0 "$work/before.png"
  changed() {
    import -window root -crop 1024x120+0+0 "$work/after.png" &&
      [ "$(identify -format '%#' "$work/before.png")" != "$(identify -format '%#' "$work/after.png")" ]
  }
  wait_until 30 changed || fail "the scene stands still behind the box"
  kill -TERM "$calyx_pid"
  expect_exit 20
}

priority_of_wrong_type() {
  start_display
  write_settings '"Priority"=dword:00000010'
  start_calyx /s
  local box
  # Start-up fails at the settings, before the title changes: the box has the first one.
  box=$(window_named "Screen Saver")
  grep -q "Invalid data type for 'Priority'\\." "$work/calyx.err" || fail "the failure is not reported"
  xdotool windowfocus "$box" key Return
  expect_exit 20
}

# The setup window centred on the screen: (1024 − 453) / 2, (768 − 275) / 2.
setup_shape_drag_close() {
  start_display
  start_calyx
  local window
  window=$(window_named Setup)
  no_taskbar_entry "$window"
  wait_until 30 bash -c "xdotool getwindowgeometry $window | grep -q 'Position: 285,246'" \
    || fail "not centred: $(xdotool getwindowgeometry "$window")"
  # The mask's row 0 is outside the shape: the screen's black shows there, the picture inside.
  drawn() { import -window root "$work/setup.png" && [ "$(pixel "$work/setup.png" $((285 + 100)) $((246 + 80)))" != "0,0,0" ]; }
  wait_until 60 drawn || fail "the picture is not shown"
  [ "$(pixel "$work/setup.png" 290 246)" = "0,0,0" ] || fail "the window is not shaped"
  # Dragged by the vehicle: the window follows the pointer, also through two equal steps, after
  # which the pointer stands at the same place of the moved window as after the first.
  xdotool mousemove $((285 + 100)) $((246 + 80)) mousedown 1
  xdotool mousemove $((285 + 140)) $((246 + 100))
  xdotool mousemove $((285 + 160)) $((246 + 110)) mouseup 1
  at() { wait_until 30 bash -c "xdotool getwindowgeometry $window | grep -q 'Position: $1'"; }
  at 345,276 || fail "not dragged: $(xdotool getwindowgeometry "$window")"
  xdotool mousemove $((345 + 100)) $((276 + 80)) mousedown 1
  xdotool mousemove $((345 + 120)) $((276 + 95))
  at 365,291 || fail "not dragged by the first step: $(xdotool getwindowgeometry "$window")"
  xdotool mousemove $((365 + 120)) $((291 + 95))
  at 385,306 || fail "not dragged by the second step: $(xdotool getwindowgeometry "$window")"
  xdotool mouseup 1
  # The close box (L_C, 291..352 x 98..119).
  xdotool mousemove $((385 + 320)) $((306 + 110)) click 1
  expect_exit 20
}

setup_dealer_site() {
  start_display
  mkdir -p "$work/bin"
  printf '#!/bin/sh\necho "$@" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
  chmod +x "$work/bin/xdg-open"
  PATH=$work/bin:$PATH start_calyx
  window_named Setup >/dev/null
  # Pressed on the dealer's logo and released elsewhere: nothing opens.
  xdotool mousemove $((285 + 230)) $((246 + 60)) mousedown 1 mousemove $((285 + 30)) $((246 + 90)) mouseup 1
  expect_running 1
  xdotool mousemove $((285 + 230)) $((246 + 60)) click 1
  expect_exit 20
  wait_until 30 test -s "$work/opened" || fail "no address opened"
  grep -q '^http://www.durnex.example/$' "$work/opened" || fail "opened $(cat "$work/opened")"
}

# Drawn into a window the test made, in both spellings of the option and in any case; the host owns
# the input, so moves and keys change nothing; SIGTERM, the host's way of ending it, ends it as that
# signal does (143 to the shell).
window_id_draws_and_terminates() {
  start_display
  start_plain_window 400 300
  render_frames 400x300
  local form
  for form in "-window-id $plain_window" "--window-id=$((plain_window))" "-WINDOW-ID $((plain_window))"; do
    start_calyx_seeded $form
    expect_frame_on_screen "$plain_window" 400x300
    xdotool mousemove 5 5 mousemove 200 150 mousemove 399 299 key a
    expect_running 1
    kill -TERM "$calyx_pid"
    expect_exit 20 143
  done
}

root_draws_into_xscreensaver_window() {
  start_display
  start_plain_window 320 240
  render_frames 320x240
  XSCREENSAVER_WINDOW=$plain_window start_calyx_seeded --root
  expect_frame_on_screen "$plain_window" 320x240
  kill -TERM "$calyx_pid"
  expect_exit 20 143
}

# As a hack a failed start-up is told on standard error, which the host keeps, in one line naming
# the option as it was written, and ends the hack; a speed it cannot use is told there too, and the
# run goes on at the default.
hosted_failure_on_stderr() {
  start_display
  local row
  for row in "-window-id 0x3fffff|Cannot draw into -window-id 0x3fffff: no such window." \
    "--root|Cannot draw into XSCREENSAVER_WINDOW=0x999999: no such window." \
    "-root --priority|--priority needs a value."; do
    XSCREENSAVER_WINDOW=0x999999 start_calyx ${row%%|*}
    expect_exit 20
    [ "$(cat "$work/calyx.err")" = "calyx: ${row#*|}" ] || fail "${row%%|*} told: $(cat "$work/calyx.err")"
  done
  write_settings '"Priority"=dword:00000010'
  start_plain_window 200 150
  start_calyx -window-id "$plain_window"
  window_drawn() { import -window "$plain_window" "$work/w.png" && [ "$(identify -format '%k' "$work/w.png")" -gt 100 ]; }
  wait_until 60 window_drawn || fail "the hosted run does not draw"
  grep -q "Invalid data type for 'Priority'; 50 is used\\." "$work/calyx.err" || fail "the problem is not on standard error"
  kill -TERM "$calyx_pid"
  expect_exit 20 143
}

root_draws_on_root() {
  start_display
  render_frames 1024x768
  start_calyx_seeded -ROOT
  expect_frame_on_screen root 1024x768
  kill -TERM "$calyx_pid"
  expect_exit 20 143
}

# The preview picture at the top-left of the parent window; the preview ends with its parent.
preview_in_window() {
  start_display
  start_plain_window 200 150
  start_calyx /p "$((plain_window))"
  local i0=$work/I0.png
  convert "$here/../../resources/jpeg/I0.jpg" "$i0"
  wait_until 60 bash -c "import -window $plain_window $work/p.png && convert $work/p.png -crop 153x113+0+0 +repage $work/p.png && [ \"\$(compare -metric AE -fuzz 2% $work/p.png $i0 null: 2>&1)\" = 0 ]" \
    || fail "the preview picture is not shown"
  kill "$plain_pid"
  expect_exit 20
}

# A handle that names no window is a failed start-up: its box, then the end. 0 is no window either,
# although X would take it for the root window.
preview_of_no_window() {
  start_display
  local handle box
  for handle in 0 987654; do
    start_calyx /p "$handle"
    box=$(window_named "$main_window")
    grep -q "Cannot create the preview: $handle is not a window\\." "$work/calyx.err" || fail "not reported for $handle"
    xdotool windowfocus "$box" key Return
    expect_exit 20
  done
}

# A lone --help or --version, in any case, answers without any display, with exit code 0; anywhere
# else on the line the words are the screen-saver switches' business.
help_and_version_without_display() {
  local out version
  version=$(head -n1 "$here/../../VERSION")
  local word
  for word in --version --VERSION --Version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$CALYX" "$word") || fail "$word ended with $?"
    [ "$out" = "calyx (Corvane Oriel Calyx) $version" ] || fail "$word printed: $out"
  done
  for word in --help -h --HELP -H; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$CALYX" "$word") || fail "$word ended with $?"
    local switch
    for switch in /s '/p WINDOW' /a -root '-window-id ID' '--priority N' --help --version; do
      grep -qF -- "  $switch " <<<"$out" || fail "$word lists no $switch: $out"
    done
  done
  local status=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$CALYX" /s --version 2>&1) || status=$?
  [ "$status" -eq 1 ] && grep -q "no display to show the saver on" <<<"$out" || fail "/s --version: $status, $out"
}

# Without a display that answers: one line, in the environment's words, with what to do, and exit
# code 1; libwayland's own line about XDG_RUNTIME_DIR never shows, also where the saver goes on to
# X11 and runs.
no_display_in_one_line() {
  local row variables mode expected out status
  for row in \
    "|/s|no display to show the saver on: neither DISPLAY nor WAYLAND_DISPLAY is set; start it in a desktop session, or set DISPLAY to an X server that runs (as in DISPLAY=:0)" \
    "DISPLAY=:4711|/s|no display to show the saver on: the X display DISPLAY=:4711 cannot be reached; check that its X server runs and lets this user in" \
    "WAYLAND_DISPLAY=nowhere-0||no display to show the saver on: XDG_RUNTIME_DIR is not set, so no Wayland compositor can be found, and DISPLAY is not set; start it" \
    "WAYLAND_DISPLAY=nowhere-0 XDG_RUNTIME_DIR=$work|/s|no display to show the saver on: no Wayland compositor answers at WAYLAND_DISPLAY=nowhere-0, and DISPLAY is not set; start it" \
    "WAYLAND_DISPLAY=wayland-0|/p 12|no display to show the saver on: DISPLAY is not set, and this run needs X11; start it"; do
    IFS='|' read -r variables mode expected <<<"$row"
    status=0
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR $variables timeout 10 "$CALYX" $mode 2>&1) || status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l <<<"$out")" -eq 1 ] && [[ $out == "calyx: $expected"* ]] \
      || fail "$variables calyx $mode: $status, $out"
  done
  start_display
  unset XDG_RUNTIME_DIR
  WAYLAND_DISPLAY=nowhere-0 start_calyx /s
  window_named "$main_window" >/dev/null
  xdotool key a
  expect_exit 20
  [ ! -s "$work/calyx.err" ] || fail "a line on the way to X11"
}

# The real host: Debian's xscreensaver daemon with calyx as its one hack, started with the option
# that the installed description declares. The daemon runs hacks only for a user other than root,
# so as root the daemon runs as nobody.
xscreensaver_daemon() {
  command -v xscreensaver >/dev/null || { echo "xscreensaver missing"; exit 77; }
  start_display
  local stage=$work/stage
  DESTDIR=$stage cmake --install "$CALYX_BUILD" --prefix /usr >/dev/null || fail "install failed"
  local hack=$stage/usr/libexec/xscreensaver/calyx
  local option
  option=$(sed -n 's/.*<command arg="\([^"]*\)".*/\1/p' "$stage/usr/share/xscreensaver/config/calyx.xml")
  [ -n "$option" ] || fail "the description declares no option"
  local home=$work/home
  mkdir -p "$home/config"
  printf 'mode: one\nselected: 0\nlock: False\nsplash: False\ntimeout: 0:30:00\nprograms: %s %s\n' \
    "$hack" "$option" >"$home/.xscreensaver"
  chmod -R a+rwX "$work"
  local as_user=()
  [ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  "${as_user[@]}" env HOME="$home" XDG_CONFIG_HOME="$home/config" xscreensaver -no-splash -verbose \
    >"$work/xscreensaver.out" 2>&1 &
  started+=($!)
  command_daemon() { "${as_user[@]}" env HOME="$home" xscreensaver-command "$@"; }
  wait_until 60 command_daemon -version || fail "the daemon does not answer: $(cat "$work/xscreensaver.out")"
  command_daemon -activate >/dev/null
  wait_until 60 pgrep -f "^$hack" || fail "the daemon did not start calyx: $(cat "$work/xscreensaver.out")"
  local hack_pid
  hack_pid=$(pgrep -f "^$hack" | head -n1)
  # The scene on the screen: a picture of many colours where the daemon's window is black.
  many_colours() {
    import -window root "$work/daemon.png" && [ "$(identify -format '%k' "$work/daemon.png")" -gt 1000 ]
  }
  wait_until 60 many_colours || fail "calyx draws nothing under the daemon"
  command_daemon -deactivate >/dev/null
  wait_until 30 stopped "$hack_pid" || fail "calyx goes on after the daemon deactivated"
  # Ended by SIGTERM, as the daemon ends its hacks, by that signal: the daemon's log (verbose, so
  # that it tells every end) calls that normal, where it calls any exit status abnormal.
  wait_until 10 grep -q "calyx) exited normally" "$work/xscreensaver.out" || fail "no end of calyx in the daemon's log"
  ! grep "calyx) exited abnormally" "$work/xscreensaver.out" >&2 || fail "the daemon logs calyx's end as a failure"
}

# Hostile settings, one case per line: how the settings folder is laid out (lay_<case>), which modes
# run in order and how each must end, what the folder must hold afterwards, and the failure's text
# (FILE standing for the settings file's path). The ends of a mode:
#   refused         the start-up's error box ("Screen Saver"), the text also on standard error; OK ends it
#   draws           the full-screen scene; a key ends it
#   waits           the window without frames (interval past the timer's range); a key ends it at once
#   gate=PW         a key brings the prompt; a wrong password goes on, PW ends it ("-": SIGTERM does)
#   change=OLD      the password changed (OLD asked first unless empty) to "n3w"
#   unwritable=OLD  the same, but storing it fails: an error box with the text; OK ends it
#   wrong           a wrong current password: "Password errata!"; OK ends it
#   setup           the setup window; SIGTERM ends it
# Afterwards: "unchanged" (every file and link byte for byte, none added) or "rewritten" (the file's
# every line as it was but the password's, which now holds "n3w").
hostile_cases=(
  "truncated                 | s:refused a:refused                 | unchanged | The settings file 'FILE' is not a REGEDIT4 text (line 5: a quoted text has no closing quote); it is left as it is and nothing was saved."
  "binary_junk               | s:refused a:refused                 | unchanged | The settings file 'FILE' is not a REGEDIT4 text (line 1: the first line is not REGEDIT4); it is left as it is and nothing was saved."
  "huge                      | s:draws a:change= c:setup           | rewritten |"
  "huge_junk                 | s:refused a:refused                 | unchanged | The settings file 'FILE' is not a REGEDIT4 text (line 2: a value stands before the first [key])"
  "link_to_itself            | s:refused a:refused c:refused       | unchanged | The settings file 'FILE' cannot be read: Too many levels of symbolic links."
  "folder_in_its_place       | s:refused a:refused c:refused       | unchanged | The settings file 'FILE' cannot be read: it is a folder."
  "pipe_in_its_place         | s:refused a:refused                 | unchanged | The settings file 'FILE' cannot be read: it is not a plain file."
  "link_to_a_device          | s:refused a:refused                 | unchanged | The settings file 'FILE' cannot be read: it is not a plain file."
  "read_only_folder          | s:gate=abc a:unwritable=abc c:setup | unchanged | The settings file 'FILE' cannot be written in its folder: Operation not permitted."
  "config_folder_is_a_file   | s:draws a:unwritable= c:setup       | unchanged | The settings folder 'FOLDER' cannot be made: "
  "password_odd_length       | s:gate=abc a:change=abc             | rewritten |"
  "password_outside_alphabet | s:gate=- a:wrong                    | unchanged |"
  "password_64k              | s:gate=- a:wrong                    | unchanged |"
  "priority_binary           | s:refused a:refused c:refused       | unchanged | Invalid data type for 'Priority'."
  "priority_multi_text       | s:refused                           | unchanged | Invalid data type for 'Priority'."
  "priority_out_of_range     | s:draws                             | unchanged |"
  "priority_past_the_timer   | s:waits                             | unchanged |"
)

# The stored form of a password, from the build's own scrambler.
scrambled() { "$CALYX_SCRAMBLE" "$1"; }

# The settings key with these value lines, as the saver writes it.
lay_values() { write_settings "$(printf '%s\n' "$@")"; }

lay_truncated() {
  lay_values '"Priority"="40"' "\"password\"=\"$(scrambled abc)\""
  truncate -s -4 "$settings"  # within the password's quoted text
}
lay_binary_junk() {
  mkdir -p "${settings%/*}"
  { printf '\0\377'; head -c 65536 /dev/urandom; } >"$settings"
}
# 4 MiB: values of 1 and 2 MiB, 256 KiB of bytes, 2000 keys.
lay_huge() {
  local mib
  mib=$(head -c 1048576 /dev/zero | tr '\0' x)
  lay_values '"Priority"="40"' "\"Big\"=\"$mib\""
  {
    printf '\n[HKEY_CURRENT_USER\\Software\\Durnex\\Other]\n"Bigger"="%s"\n' "$(head -c 2097152 /dev/zero | tr '\0' y)"
    printf '"Bytes"=hex:%s\n' "$(head -c 262144 /dev/urandom | od -An -v -tx1 | tr -s ' \n' ',' | sed 's/^,//; s/,$//')"
    local i
    for ((i = 0; i < 2000; i++)); do
      printf '\n[HKEY_CURRENT_USER\\Software\\Durnex\\Other\\K%d]\n"V"="value %d"\n"D"=dword:%08x\n' $i $i $i
    done
  } >>"$settings"
}
lay_huge_junk() {
  mkdir -p "${settings%/*}"
  { printf 'REGEDIT4\n\1'; head -c 3145728 /dev/urandom; } >"$settings"
}
lay_link_to_itself() { mkdir -p "${settings%/*}" && ln -s "${settings##*/}" "$settings"; }
lay_pipe_in_its_place() { mkdir -p "${settings%/*}" && mkfifo "$settings"; }
# /dev/null rather than /dev/zero, which a saver that reads devices would read until memory ran out.
lay_link_to_a_device() { mkdir -p "${settings%/*}" && ln -s /dev/null "$settings"; }
lay_folder_in_its_place() { mkdir -p "$settings" && echo kept >"$settings/inside"; }
lay_read_only_folder() {
  lay_values '"Priority"="40"' "\"password\"=\"$(scrambled abc)\""
  # Root passes permission bits; only the immutable flag stops it.
  chattr +i "${settings%/*}" 2>/dev/null || { echo "no immutable flag on this file system: skipped"; exit 77; }
  immutable=${settings%/*}
}
lay_config_folder_is_a_file() { mkdir -p "$XDG_CONFIG_HOME" && echo "not a folder" >"${settings%/*}"; }
# One symbol more than a whole stored text: the last one pairs with nothing.
lay_password_odd_length() { lay_values '"Priority"="40"' "\"password\"=\"$(scrambled abc)h\""; }
lay_password_outside_alphabet() { lay_values '"password"="0123456789+-*/!?"'; }
lay_password_64k() {
  local symbols=$CALYX_SCRAMBLE_ALPHABET i
  for i in 1 2 3 4 5 6 7 8 9 10 11 12; do symbols+=$symbols; done
  lay_values "\"password\"=\"$symbols\""
}
lay_priority_binary() { lay_values '"Priority"=hex:34,30,00'; }
lay_priority_multi_text() { lay_values '"Priority"=hex(7):34,30,00,00'; }
lay_priority_out_of_range() { lay_values '"Priority"="99999999999999999999"'; }
lay_priority_past_the_timer() { lay_values '"Priority"="1000000000"'; }

# Every file, folder and link of the config folder by name and type (and target); then with checksums.
config_listing() { (cd "$XDG_CONFIG_HOME" 2>/dev/null && find . -printf '%p %y %l\n' | sort); }
config_snapshot() { config_listing && (cd "$XDG_CONFIG_HOME" 2>/dev/null && find . -type f -exec sha256sum {} + | sort -k2); }

many_colours() {
  import -window root "$work/scene.png" && [ "$(identify -format '%k' "$work/scene.png")" -gt 1000 ]
}

# An error box with that caption and the case's text, answered with OK; calyx then ends.
expect_failure_box() {
  local box
  box=$(window_named "$1")
  grep -qF -- "calyx: $report" "$work/calyx.err" || fail "not reported as: $report"
  xdotool windowfocus "$box" key Return
  expect_exit 20
}

hostile_mode() {
  local mode=$1 outcome=${2%%=*} value=${2#*=}
  case $mode in
    s) start_calyx /s ;;
    a) start_calyx /a 0 ;;
    c) start_calyx ;;
  esac
  case $outcome in
    refused) expect_failure_box "Screen Saver" ;;
    draws | waits)
      window_named "$main_window" >/dev/null
      [ "$outcome" = waits ] || wait_until 60 many_colours || fail "the scene is not drawn"
      xdotool key a
      expect_exit $([ "$outcome" = waits ] && echo 5 || echo 20)
      ;;
    gate)
      window_named "$main_window" >/dev/null
      xdotool key a
      answer_prompt wrong
      expect_running 1
      if [ "$value" = - ]; then
        kill -TERM "$calyx_pid"
      else
        xdotool key a
        answer_prompt "$value"
      fi
      expect_exit 20
      ;;
    change | unwritable)
      [ -z "$value" ] || answer_prompt "$value"
      answer_prompt n3w
      answer_prompt n3w
      if [ "$outcome" = unwritable ]; then expect_failure_box "$main_window"; else expect_exit 20; fi
      ;;
    wrong)
      answer_prompt wrong
      local box
      box=$(window_named calyx)
      xdotool windowfocus "$box" key Return
      expect_exit 20
      ;;
    setup)
      window_named Setup >/dev/null
      kill -TERM "$calyx_pid"
      expect_exit 20
      ;;
    *) fail "no such end: $outcome" ;;
  esac
}

hostile() {
  local line='' row name modes after
  for row in "${hostile_cases[@]}"; do [ "${row%% *}" = "$1" ] && line=$row; done
  [ -n "$line" ] || fail "no hostile case $1"
  IFS='|' read -r name modes after report <<<"$line"
  after=${after// /} report=${report# }
  report=${report//FILE/$settings} report=${report//FOLDER/${settings%/*}}
  "lay_$1"
  local original=$work/original
  if [ -f "$settings" ] && [ ! -L "$settings" ]; then cp "$settings" "$original"; fi
  config_listing >"$work/listing"
  config_snapshot >"$work/before"
  start_display
  local run
  for run in $modes; do hostile_mode "${run%%:*}" "${run#*:}"; done
  case $after in
    unchanged)
      config_snapshot >"$work/after"
      diff "$work/before" "$work/after" >&2 || fail "the settings folder changed"
      ;;
    rewritten)
      diff "$work/listing" <(config_listing) >&2 || fail "files came or went"
      cmp <(grep -v '^"password"=' "$original") <(grep -v '^"password"=' "$settings") \
        || fail "a value other than the password changed"
      local stored
      stored=$(printf '%s' "$(scrambled n3w)" | od -An -v -tx1 | tr -s ' \n' ',')
      grep -qx "\"password\"=hex(1):${stored#,}00,00" "$settings" || fail "the new password is not stored"
      ;;
  esac
}

# One scenario of the table every suite runs (tests/e2e/scenarios.tsv, whose head says what its fields
# mean and what each look and input is).
scenario() {
  local name='' mode stored screen input ends
  while IFS=$'\t' read -r name mode stored screen input ends; do
    [ "$name" = "$1" ] && break
  done < <(grep -v '^#' "$here/../e2e/scenarios.tsv")
  [ "$name" = "$1" ] || fail "no scenario $1"
  case $stored in
    -) ;;
    *=text:*) write_settings "\"${stored%%=*}\"=\"${stored#*=text:}\"" ;;
    *=dword:*) write_settings "$(printf '"%s"=dword:%08x' "${stored%%=*}" "${stored#*=dword:}")" ;;
    *) fail "no such setting: $stored" ;;
  esac
  start_display
  xdotool mousemove 500 300
  start_calyx $mode
  top_colours() { import -window root -crop 1024x40+0+0 "$work/look.png" && identify -format '%k' "$work/look.png"; }
  several_colours() { [ "$(top_colours)" -gt 1 ]; }
  one_colour() { [ "$(top_colours)" -eq 1 ]; }
  local target
  case $screen in
    scene)
      target=$(window_named "$main_window")
      wait_until 60 several_colours || fail "the scene is not drawn"
      ;;
    face)
      target=$(window_named "$main_window")
      wait_until 20 one_colour || fail "the window is not in one colour"
      ;;
    box\ *)
      target=$(window_named "${screen#box }")
      ! viewable_window "$main_window" >/dev/null || fail "the main window shows beside the box"
      ;;
    *) fail "no such screen: $screen" ;;
  esac
  case $input in
    key\ *) xdotool windowfocus "$target" key "${input#key }" ;;
    moves\ *)
      local moves=() i
      for ((i = 0; i < ${input#moves }; i++)); do moves+=(mousemove $((300 + 7 * (i % 2))) $((320 + i))); done
      xdotool "${moves[@]}"
      ;;
    move\ *) xdotool mousemove ${input#move } ;;
    ok) xdotool windowfocus "$target" key Return ;;
    *) fail "no such input: $input" ;;
  esac
  read -r -a ends <<<"$ends"
  [ "${#ends[@]}" -eq 1 ] || expect_running "${ends[0]}"
  expect_exit "${ends[-1]}"
}

case $1 in
  hostile_*) hostile "${1#hostile_}" ;;
  scenario_*) scenario "${1#scenario_}" ;;
  *) "$1" ;;
esac
echo "PASS: $1"
