#!/usr/bin/env bash
# End-to-end cases of calyx on Wayland, one per run: run.sh CASE. Each case has a headless sway of
# its own. Needs CALYX and CALYX_RENDER (set by CTest). Exit code 0 passed, 1 failed, 77 skipped.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

# With the clock frozen, the output shows a frame the renderer composes for the same seed and size,
# pixel for pixel, the tenth or a later one; the second output is black.
saver_shows_the_frame() {
  start_compositor two
  render_frames 1024x768
  start_calyx_seeded /s
  expect_saver_shown
  expect_frame_on_screen HEADLESS-1 1024x768 10
  # An empty output is black too: the saver's cover is a window of its own there.
  [ "$(swaymsg -t get_tree | grep -c '"name": "Corvane Oriel Calyx v2"')" -eq 2 ] || fail "no window on each output"
  shot HEADLESS-2 "$work/second.png"
  [ "$(convert "$work/second.png" -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)" = 0 ] \
    || fail "the second output is not black"
  wtype a
  expect_exit 20
}

# Moves over the other output count like moves away from the edges: a few do nothing (although the
# pointer is past the scene's right edge, and the first lies at the cover's own left edge), many end
# the saver; after a click on the cover a key still counts.
saver_other_output() {
  start_compositor two
  start_calyx /s
  expect_saver_shown
  sleep 1.2
  moves 5 1019 300
  expect_running 1.5
  swaymsg -q "seat seat0 cursor press button1; seat seat0 cursor release button1"
  expect_running 1.5
  wtype a
  expect_exit 20
  start_calyx /s
  expect_saver_shown
  moves 30 1300 300
  expect_exit 20
}

# Keys that type a character end the saver; a shift key alone types none.
saver_keys() {
  start_compositor
  local key
  for key in a Return Escape; do
    start_calyx /s
    expect_saver_shown
    sleep 0.5
    wtype -M shift -m shift
    expect_running 1.2
    if [ ${#key} -eq 1 ]; then wtype "$key"; else wtype -k "$key"; fi
    expect_exit 20
  done
}

# One move into the band ends the saver on each side; the band is 5 pixels wide at the left and top
# and 4 at the right and bottom of the 1024 x 768 output, and a move just inside it does nothing.
saver_edge_band() {
  start_compositor
  start_calyx /s
  expect_saver_shown
  sleep 0.5
  pointer 5 300
  pointer 1019 300
  pointer 500 5
  pointer 500 763
  expect_running 1.5
  local point
  for point in "4 300" "1020 300" "500 4" "500 764"; do
    pointer 500 300
    start_calyx /s
    expect_saver_shown
    sleep 0.5
    pointer $point
    expect_exit 20
  done
}

# SIGTERM ends the saver with exit code 1, and so does the compositor going away, with a line on
# standard error.
saver_sigterm_and_lost_connection() {
  start_compositor
  start_calyx /s
  expect_saver_shown
  kill -TERM "$calyx_pid"
  expect_exit 20
  start_calyx /s
  expect_saver_shown
  kill "$sway_pid"
  expect_exit 20
  grep -q "connection to the Wayland compositor was lost" "$work/calyx.err" || fail "no word of the lost compositor"
}

# The saver's own password: set with /a, then asked for by the drawn prompt over the running
# scene, which goes on behind it; a wrong answer leaves the saver running.
password_change_and_gate() {
  start_compositor
  start_calyx /a 0
  answer_prompt "s3cret"
  answer_prompt "s3cret"
  expect_exit 20
  grep -q '^"password"=' "$settings" || fail "no password stored"
  ! grep -q 's3cret' "$settings" || fail "the password is stored as typed"

  start_calyx /s
  wait_until 30 many_colours_on HEADLESS-1 || fail "the locked saver shows no scene"
  sleep 0.5
  wtype -s 300 a
  wait_until 30 locked_prompt_shown || fail "no prompt over the saver"
  shot HEADLESS-1 "$work/before.png"
  convert "$work/before.png" -crop 1024x200+0+0 +repage "$work/before.png"
  changed() {
    shot HEADLESS-1 "$work/after.png" && convert "$work/after.png" -crop 1024x200+0+0 +repage "$work/after.png" &&
      [ "$(identify -format '%#' "$work/before.png")" != "$(identify -format '%#' "$work/after.png")" ]
  }
  wait_until 30 changed || fail "the scene stands still behind the prompt"
  answer_locked_prompt "wrong"
  expect_running 1
  wtype -s 300 a
  answer_locked_prompt "s3cret"
  expect_exit 20
}

# With the password set the saver locks: the compositor's bindings stay quiet (no workspace switch,
# no close), its commands cannot close the saver, and only the password ends it.
password_lock_holds() {
  sway_bindings=("${lock_bindings[@]}")
  start_compositor
  start_locked_saver
  local workspace
  workspace=$(focused_workspace)
  [ "$workspace" != 6 ] || fail "the first workspace is the one the binding switches to"
  wtype -s 300 -M logo 6 -m logo
  wtype -s 300 -M logo q -m logo
  swaymsg -q '[app_id="calyx"] kill' || true
  swaymsg -q kill || true
  expect_running 1
  [ "$(focused_workspace)" = "$workspace" ] || fail "a binding switched to workspace $(focused_workspace)"
  wait_until 10 many_colours_on HEADLESS-1 || fail "the saver no longer shows"
  wtype -s 300 a
  answer_locked_prompt "wrong"
  expect_running 1
  wtype -s 300 a
  answer_locked_prompt "s3cret"
  expect_exit 20
}

# The setup window: centred by the compositor, transparent outside the mask's shape, the picture
# inside; dragged by the picture (the compositor moves it); a click on the dealer's logo opens its
# address and ends, as does the close box.
setup_shape_and_hot_spots() {
  start_compositor
  mkdir -p "$work/bin"
  printf '#!/bin/sh\necho "$@" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
  chmod +x "$work/bin/xdg-open"
  PATH=$work/bin:$PATH start_calyx
  wait_until 30 window_shown Setup || fail "no setup window"
  [ "$(window_place Setup)" = "285,246" ] || fail "not centred: $(window_place Setup)"
  drawn() { shot HEADLESS-1 "$work/setup.png" && [ "$(pixel "$work/setup.png" $((285 + 100)) $((246 + 80)))" != "$(pixel "$work/setup.png" 5 5)" ]; }
  wait_until 30 drawn || fail "the picture is not shown"
  # The mask's row 0 is outside the shape: the desktop shows through there.
  [ "$(pixel "$work/setup.png" 290 246)" = "$(pixel "$work/setup.png" 5 5)" ] || fail "the window is not shaped"
  vnc $((285 + 100)),$((246 + 80)) down $((285 + 140)),$((246 + 100)) $((285 + 160)),$((246 + 110)) up
  at() { [ "$(window_place Setup)" = "$1" ]; }
  wait_until 30 at 345,276 || fail "not dragged: $(window_place Setup)"
  # Pressed on the dealer's logo and released elsewhere: nothing opens.
  vnc $((345 + 230)),$((276 + 60)) down $((345 + 30)),$((276 + 90)) up
  expect_running 1
  vnc $((345 + 230)),$((276 + 60)) down up
  expect_exit 20
  wait_until 30 test -s "$work/opened" || fail "no address opened"
  grep -q '^http://www.durnex.example/$' "$work/opened" || fail "opened $(cat "$work/opened")"
  # The close box (L_C, 291..352 x 98..119).
  start_calyx
  wait_until 30 window_shown Setup || fail "no setup window"
  vnc $((285 + 320)),$((246 + 110)) down up
  expect_exit 20
}

# Started by the compositor's idle daemon as a user would (swayidle -w timeout N 'calyx /s'), and
# ended by a key, with its exit code.
saver_from_swayidle() {
  command -v swayidle >/dev/null || { echo "swayidle missing"; exit 77; }
  start_compositor
  swayidle -w timeout 2 "'$CALYX' /s 2>'$work/calyx.err'; echo \$? >>'$work/idle-exits'" >"$work/swayidle.err" 2>&1 &
  started+=($!)
  local idle_pid=$!
  wait_until 30 saver_shown || fail "swayidle did not start the saver: $(cat "$work/swayidle.err")"
  sleep 0.5
  wtype a
  wait_until 20 test -s "$work/idle-exits" || fail "the saver did not end"
  kill "$idle_pid"
  [ "$(head -n1 "$work/idle-exits")" = 1 ] || fail "exit code $(head -n1 "$work/idle-exits"), expected 1"
}

# Failures without a window: one line on standard error and exit code 1, at once. Without
# XDG_RUNTIME_DIR that line is the saver's, not libwayland's.
failures_on_stderr() {
  local out status row
  for row in "XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=wayland-none|no Wayland compositor answers at WAYLAND_DISPLAY=wayland-none" \
    "XDG_RUNTIME_DIR=$work|no Wayland compositor answers at wayland-0 (WAYLAND_DISPLAY is not set)" \
    "WAYLAND_DISPLAY=wayland-none|XDG_RUNTIME_DIR is not set, so no Wayland compositor can be found" \
    "XDG_RUNTIME_DIR=run|XDG_RUNTIME_DIR is not a path (\"run\"), so no Wayland compositor can be found"; do
    status=0
    out=$(env -u XDG_RUNTIME_DIR CALYX_DISPLAY=wayland ${row%%|*} timeout 10 "$CALYX" /s 2>&1) || status=$?
    [ "$status" -eq 1 ] && [ "$out" = "calyx: ${row#*|}" ] || fail "${row%%|*} /s: $status, $out"
  done
  status=0
  out=$(CALYX_DISPLAY=mir timeout 10 "$CALYX" /s 2>&1) || status=$?
  [ "$status" -eq 1 ] && grep -q "takes wayland or x11" <<<"$out" || fail "CALYX_DISPLAY=mir: $status, $out"
  start_compositor
  for mode in "/p 1234" "-window-id 0x400001"; do
    status=0
    out=$(CALYX_DISPLAY=wayland timeout 10 "$CALYX" $mode 2>&1) || status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l <<<"$out")" -eq 1 ] && grep -q "CALYX_DISPLAY=x11" <<<"$out" \
      || fail "$mode: $status, $out"
  done
}

# On a compositor with the session lock (Debian 13's sway), with the password set: the locked
# screen shows the scene's frame, a binding does not switch, a wrong password keeps the lock, the
# right one unlocks it and the saver ends with 1; afterwards the desktop shows again.
session_lock_unlocks_with_the_password() {
  sway_bindings=("${lock_bindings[@]}")
  start_trixie_compositor
  write_settings "\"password\"=\"$(scrambled s3cret)\""
  render_frames 1024x768
  start_calyx_seeded /s
  expect_frame_on_screen HEADLESS-1 1024x768
  local workspace
  workspace=$(focused_workspace)
  vnc key:super+6
  expect_running 1
  [ "$(focused_workspace)" = "$workspace" ] || fail "a binding switched to workspace $(focused_workspace)"
  vnc type:a
  answer_locked_prompt_vnc "wrong"
  expect_running 1
  vnc type:a
  answer_locked_prompt_vnc "s3cret"
  expect_exit 20
  wait_until 10 eval '! many_colours_on HEADLESS-1' || fail "the scene still shows after the unlock"
  vnc key:super+6
  at_workspace_6() { [ "$(focused_workspace)" = 6 ]; }
  wait_until 10 at_workspace_6 || fail "the session stayed locked: bindings still quiet"
}

# The compositor keeps the session locked when the saver is killed: bindings stay quiet.
session_lock_survives_a_killed_saver() {
  sway_bindings=("${lock_bindings[@]}")
  start_trixie_compositor
  start_locked_saver
  local workspace
  workspace=$(focused_workspace)
  kill -9 "$calyx_pid"
  wait "$calyx_pid" 2>/dev/null || true
  vnc key:super+6
  sleep 1
  [ "$(focused_workspace)" = "$workspace" ] || fail "the session was unlocked by the kill"
  # The way back in: the saver started again takes the lock over, and its password unlocks.
  start_calyx /s
  wait_until 30 many_colours_on HEADLESS-1 || fail "the saver started again shows no scene"
  vnc type:a
  answer_locked_prompt_vnc "s3cret"
  expect_exit 20
  vnc key:super+6
  at_workspace_6() { [ "$(focused_workspace)" = 6 ]; }
  wait_until 10 at_workspace_6 || fail "the session stayed locked after the second saver's password"
}

# One scenario of the table every suite runs (tests/e2e/scenarios.tsv, whose head says what its
# fields mean and what each look and input is).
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
  start_compositor
  start_calyx $mode
  top_colours() {
    shot HEADLESS-1 "$work/look.png" && convert "$work/look.png" -crop 1024x40+0+0 +repage "$work/look.png" &&
      identify -format '%k' "$work/look.png"
  }
  several_colours() { [ "$(top_colours)" -gt 1 ]; }
  one_colour() { [ "$(top_colours)" -eq 1 ]; }
  case $screen in
    scene)
      expect_saver_shown
      wait_until 60 several_colours || fail "the scene is not drawn"
      ;;
    face)
      expect_saver_shown
      wait_until 20 one_colour || fail "the output is not in one colour"
      ;;
    box\ *)
      wait_until 20 window_shown "${screen#box }" || fail "no box \"${screen#box }\""
      ! saver_shown || fail "the saver shows beside the box"
      ;;
    *) fail "no such screen: $screen" ;;
  esac
  case $input in
    key\ *) wtype -k "${input#key }" ;;
    moves\ *)
      local commands='' i
      for ((i = 0; i < ${input#moves }; i++)); do
        commands+="seat seat0 cursor set $((300 + 7 * (i % 2))) $((320 + i)); "
      done
      swaymsg -q "$commands"
      ;;
    move\ *) pointer ${input#move } ;;
    ok) wtype -k Return ;;
    *) fail "no such input: $input" ;;
  esac
  read -r -a ends <<<"$ends"
  [ "${#ends[@]}" -eq 1 ] || expect_running "${ends[0]}"
  expect_exit "${ends[-1]}"
}

case $1 in
  scenario_*) scenario "${1#scenario_}" ;;
  *) "$1" ;;
esac
echo "PASS: $1"
