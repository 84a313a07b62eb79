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
  window_named "$main_window" >/dev/null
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

# With a frame interval of 8259 ms, a key pressed before the first frame ends the saver at that
# frame's tick, not at once.
saver_ends_one_tick_later() {
  start_display
  write_settings '"Priority"="-4000"'
  start_calyx /s
  window_named "$main_window" >/dev/null
  xdotool key a
  expect_running 2
  expect_exit 15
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
# Xvfb): the scene on the primary, black on the second.
saver_two_monitors() {
  command -v Xephyr >/dev/null || { echo "Xephyr missing"; exit 77; }
  start_display -screen 0 1900x800x24
  local fd_file=$work/xephyr.display
  Xephyr -displayfd 3 -nolisten tcp -noreset -screen 1024x768 -origin 1024,0 -screen 800x600 +xinerama \
    3>"$fd_file" 2>"$work/xephyr.err" &
  started+=($!)
  wait_until 30 test -s "$fd_file" || fail "Xephyr did not start"
  export DISPLAY=:$(head -n1 "$fd_file")
  wait_until 30 xdpyinfo || fail "Xephyr does not answer"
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

# Types into the prompt window that shows next and answers it with Enter.
answer_prompt() {
  local window
  window=$(window_named Password)
  xdotool type --delay 20 "$1"
  xdotool key Return
  wait_until 30 bash -c "! xwininfo -id $window" || fail "the prompt did not close"
}

password_change_and_gate() {
  start_display
  start_calyx /a 0
  answer_prompt "s3cret"
  answer_prompt "s3cret"
  expect_exit 20
  grep -q '^"password"=' "$settings" || fail "no password stored"
  ! grep -q 's3cret' "$settings" || fail "the password is stored as typed"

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
  wait_until 30 bash -c "xdotool getwindowgeometry $window | grep -q 'Position: 285,246'" \
    || fail "not centred: $(xdotool getwindowgeometry "$window")"
  # The mask's row 0 is outside the shape: the screen's black shows there, the picture inside.
  drawn() { import -window root "$work/setup.png" && [ "$(pixel "$work/setup.png" $((285 + 100)) $((246 + 80)))" != "0,0,0" ]; }
  wait_until 60 drawn || fail "the picture is not shown"
  [ "$(pixel "$work/setup.png" 290 246)" = "0,0,0" ] || fail "the window is not shaped"
  # Dragged by the vehicle: the window follows the pointer.
  xdotool mousemove $((285 + 100)) $((246 + 80)) mousedown 1
  xdotool mousemove $((285 + 140)) $((246 + 100))
  xdotool mousemove $((285 + 160)) $((246 + 110)) mouseup 1
  wait_until 30 bash -c "xdotool getwindowgeometry $window | grep -q 'Position: 345,276'" \
    || fail "not dragged: $(xdotool getwindowgeometry "$window")"
  # The close box (L_C, 291..352 x 98..119).
  xdotool mousemove $((345 + 320)) $((276 + 110)) click 1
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

# Drawn into a window the test made, in both spellings of the option; the host owns the input, so
# moves and keys change nothing; SIGTERM ends it.
window_id_draws_and_terminates() {
  start_display
  start_plain_window 400 300
  render_frames 400x300
  local form
  for form in "-window-id $plain_window" "--window-id=$((plain_window))"; do
    start_calyx_seeded $form
    expect_frame_on_screen "$plain_window" 400x300
    xdotool mousemove 5 5 mousemove 200 150 mousemove 399 299 key a
    expect_running 1
    kill -TERM "$calyx_pid"
    expect_exit 20
  done
}

root_draws_into_xscreensaver_window() {
  start_display
  start_plain_window 320 240
  render_frames 320x240
  XSCREENSAVER_WINDOW=$plain_window start_calyx_seeded --root
  expect_frame_on_screen "$plain_window" 320x240
  kill -TERM "$calyx_pid"
  expect_exit 20
}

# As a hack a failed start-up is told on standard error, which the host keeps, and ends the hack.
hosted_failure_on_stderr() {
  start_display
  write_settings '"Priority"=dword:00000010'
  start_plain_window 200 150
  start_calyx -window-id "$plain_window"
  expect_exit 20
  grep -q "Invalid data type for 'Priority'\\." "$work/calyx.err" || fail "the failure is not on standard error"
}

root_draws_on_root() {
  start_display
  render_frames 1024x768
  start_calyx_seeded -root
  expect_frame_on_screen root 1024x768
  kill -TERM "$calyx_pid"
  expect_exit 20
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
  "${as_user[@]}" env HOME="$home" XDG_CONFIG_HOME="$home/config" xscreensaver -no-splash \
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
}

"$1"
echo "PASS: $1"
