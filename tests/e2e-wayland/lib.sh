# Helpers of the Wayland end-to-end cases: a headless sway of their own, processes started and ended
# by pid, polled waits with time limits, screenshots with grim. Sourced by run.sh.

for tool in sway swaymsg grim wtype wayvnc; do
  command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done

work=$(mktemp -d /tmp/calyx-e2e-wayland.XXXXXX)
chmod 755 "$work"
started=()
export XDG_CONFIG_HOME=$work/config
settings=$XDG_CONFIG_HOME/corvane-oriel-calyx/settings.reg
unset DISPLAY XSCREENSAVER_WINDOW CALYX_DISPLAY WAYLAND_DISPLAY SWAYSOCK
# sway refuses to run as root.
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

mounted=()  # bind mounts of a root of Debian 13, taken off again at the end

cleanup() {
  local pid i
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/calyx.err" ] && sed 's/^/  calyx: /' "$work/calyx.err" >&2
  [ -s "$work/sway.err" ] && tail -n 20 "$work/sway.err" | sed 's/^/  sway: /' >&2
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/processes.sh"

seat_has_pointer() { swaymsg -t get_seats | grep -q '"capabilities": 3'; }

# reach_sway PID RUNTIME: the sway just started, once its sockets are there in its runtime folder;
# WAYLAND_DISPLAY, SWAYSOCK and XDG_RUNTIME_DIR are set to them.
reach_sway() {
  local runtime=$2
  started+=("$1")
  sway_pid=$1
  export XDG_RUNTIME_DIR=$runtime
  socket_ready() { compgen -G "$runtime/wayland-*[0-9]" && compgen -G "$runtime/sway-ipc.*.sock"; }
  wait_until 30 socket_ready || fail "sway did not start"
  WAYLAND_DISPLAY=$(basename "$(compgen -G "$runtime/wayland-*[0-9]" | head -n1)")
  SWAYSOCK=$(compgen -G "$runtime/sway-ipc.*.sock" | head -n1)
  export WAYLAND_DISPLAY SWAYSOCK
  wait_until 30 swaymsg -t get_outputs || fail "sway does not answer"
}

# Lines a case adds to sway's configuration (bindings).
sway_bindings=()

# A headless sway with one 1024 x 768 output (HEADLESS-1), or a second one of 800 x 600 on its right
# (HEADLESS-2) with "two"; WAYLAND_DISPLAY and SWAYSOCK are set to it. The seat gets its pointer and
# keyboard from wayvnc's virtual devices (on a socket in the folder, so nothing listens on a port).
start_compositor() {
  local runtime=$work/runtime
  mkdir -m 0700 "$runtime"
  [ ${#as_user[@]} -eq 0 ] || chown nobody:nogroup "$runtime"
  printf '%s\n' 'xwayland disable' 'output HEADLESS-1 mode 1024x768 position 0 0' \
    'output HEADLESS-2 mode 800x600 position 1024 0' "${sway_bindings[@]}" >"$work/sway.conf"
  chmod 644 "$work/sway.conf"
  "${as_user[@]}" env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
    WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c "$work/sway.conf" 2>"$work/sway.err" >&2 &
  reach_sway $! "$runtime"
  if [ "${1:-}" = two ]; then
    swaymsg -q create_output || fail "no second output"
    two_outputs() { [ "$(swaymsg -t get_outputs | grep -c '"name": "HEADLESS-')" -eq 2 ]; }
    wait_until 10 two_outputs || fail "the second output did not come"
  fi
  wayvnc -u "$work/vnc.sock" >"$work/wayvnc.err" 2>&1 &
  started+=($!)
  wait_until 30 seat_has_pointer || fail "the seat has no pointer: $(cat "$work/wayvnc.err")"
  pointer 500 300
}

# The same, but Debian 13's sway (1.10, with ext-session-lock-v1) in a root of its own made by the
# project's script (cached; `make test` makes it before the cases run), reached from outside through
# its runtime folder: the saver, grim, wtype and swaymsg run here. Needs root for the mounts.
start_trixie_compositor() {
  [ "$(id -u)" -eq 0 ] || { echo "a root of Debian 13 needs root"; exit 77; }
  local tarball root=$work/trixie runtime
  tarball=$("$here/../../scripts/debian-root.sh" trixie sway) || fail "no root of Debian 13"
  mkdir "$root"
  tar -C "$root" -xf "$tarball" || fail "the root of Debian 13 did not unpack"
  local place
  for place in dev dev/shm proc; do
    mount --bind "/$place" "$root/$place" || fail "cannot bind /$place into the root"
    mounted+=("$root/$place")
  done
  runtime=$root/run/calyx
  mkdir -m 0700 "$runtime"
  chown nobody:nogroup "$runtime"
  # wayvnc's pointer never enters the lock's surfaces, which would hide it: sway hides it instead.
  printf '%s\n' 'xwayland disable' 'output HEADLESS-1 mode 1024x768 position 0 0' 'seat * hide_cursor 100' \
    "${sway_bindings[@]}" >"$root/etc/calyx-sway.conf"
  chroot --userspec=nobody:nogroup "$root" env -i PATH=/usr/bin:/bin HOME=/tmp XDG_RUNTIME_DIR=/run/calyx \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 sway -c /etc/calyx-sway.conf \
    2>"$work/sway.err" >&2 &
  reach_sway $! "$runtime"
  wayvnc -u "$work/vnc.sock" >"$work/wayvnc.err" 2>&1 &
  started+=($!)
  wait_until 30 test -S "$work/vnc.sock" || fail "no wayvnc: $(cat "$work/wayvnc.err")"
}

# The locked saver's prompt answered through wayvnc's keyboard, which stays.
answer_locked_prompt_vnc() {
  wait_until 30 locked_prompt_shown || fail "no prompt over the locked saver"
  vnc "type:$1" key:Return
  wait_until 30 eval '! locked_prompt_shown' || fail "the prompt did not go"
}

# expect_exit SECONDS: calyx ends within the time, with exit code 1.
expect_exit() {
  wait_until "$1" stopped "$calyx_pid" || fail "calyx still runs after $1 s"
  local code=0
  wait "$calyx_pid" || code=$?
  [ "$code" -eq 1 ] || fail "exit code $code, expected 1"
  # AddressSanitizer ends with exit code 1 too.
  ! grep -q "Sanitizer\|runtime error" "$work/calyx.err" || fail "a sanitizer's report"
}

# A window of that title is on the screen, as sway lists its views.
window_shown() { swaymsg -t get_tree | grep -qF "\"name\": \"$1\""; }
saver_shown() { window_shown "Corvane Oriel Calyx v2"; }
expect_saver_shown() { wait_until 30 saver_shown || fail "no saver window"; }

# The pointer to that place of the whole layout; moves: many, in one message, as quick moves.
pointer() { swaymsg -q seat seat0 cursor set "$1" "$2"; }
moves() {
  local count=$1 x=$2 y=$3 commands='' i
  for i in $(seq 1 "$count"); do commands+="seat seat0 cursor set $((x + i * 7)) $((y + i * 3)); "; done
  swaymsg -q "$commands"
}

# A field of the window of that title as sway lists it: "place" (X,Y) or "id".
window_field() {
  swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("name") == sys.argv[1]:
        print("%d,%d" % (node["rect"]["x"], node["rect"]["y"]) if sys.argv[2] == "place" else node["id"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$1" "$2"
}
window_place() { window_field "$1" place; }

# Real motion and the left button through wayvnc's virtual pointer, in HEADLESS-1's coordinates
# (steps as vnc_input.py takes them); sway's cursor commands send no motion while a button is held.
vnc() { python3 "$here/vnc_input.py" "$work/vnc.sock" "$@"; }

# The colour of one pixel of a picture as "r,g,b".
pixel() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Types the answer into the prompt, once it shows, and waits for it to close.
answer_prompt() {
  wait_until 30 window_shown Password || fail "no prompt"
  local id
  id=$(window_field Password id)
  wtype "$1"
  wtype -k Return
  prompt_gone() { ! swaymsg -t get_tree | grep -q "\"id\": $id,"; }
  wait_until 30 prompt_gone || fail "the prompt did not close"
}

# Bindings a locked saver must keep quiet. sway names its first workspace after the first one a
# binding names, so a switch shows as a change from 1 to 6.
lock_bindings=('bindsym Mod4+1 workspace 1' 'bindsym Mod4+6 workspace 6' 'bindsym Mod4+q kill')

# The saver with its password ("s3cret") set, once its scene shows.
start_locked_saver() {
  write_settings "\"password\"=\"$(scrambled s3cret)\""
  start_calyx /s
  wait_until 30 many_colours_on HEADLESS-1 || fail "the locked saver shows no scene"
}

# The locked saver draws its prompt on its own surface, framed in the middle of the scene: on a
# 1024 x 768 output its caption bar lies across (500, 330).
locked_prompt_shown() {
  shot HEADLESS-1 "$work/prompt.png" && [ "$(pixel "$work/prompt.png" 500 330)" = "0,0,128" ]
}

# Types the answer into the locked saver's prompt once it shows, and waits for it to go.
answer_locked_prompt() {
  wait_until 30 locked_prompt_shown || fail "no prompt over the locked saver"
  wtype -s 300 "$1"
  wtype -k Return
  wait_until 30 eval '! locked_prompt_shown' || fail "the prompt did not go"
}

# The output shows a scene, not a desktop's plain colour or a cover.
many_colours_on() { shot "$1" "$work/scene.png" && [ "$(colours "$work/scene.png")" -gt 1000 ]; }

scrambled() { "$CALYX_SCRAMBLE" "$1"; }

focused_workspace() { swaymsg -t get_workspaces | python3 -c 'import json,sys; print([w["name"] for w in json.load(sys.stdin) if w["focused"]][0])'; }

# A screenshot of one output.
shot() { grim -o "$1" "$2"; }
colours() { identify -format '%k' "$1"; }

# render_frames WxH: the first 100 frames of the scene seeded with 0, as the headless renderer
# composes them, each kept as the signature of its pixels.
render_frames() {
  local frames=$work/frames-$1
  "$CALYX_RENDER" --seed 0 --size "$1" --frames 100 --out "$frames/" 2>/dev/null || fail "calyx-render failed"
  identify -format '%#\n' "$frames"/frame-*.png >"$work/signatures-$1"
}

# Screenshots of the output until one is a whole frame of the scene, the FIRST one or a later one
# (the first frames are whole; the later ones show that each buffer caught up with what the frames
# before changed), for at most 60 s.
shows_a_frame() {
  local output=$1 size=$2 first=${3:-1} shot=$work/shot.png line
  shot "$output" "$shot" || return 1
  convert "$shot" -alpha off "$shot"
  line=$(grep -nx "$(identify -format '%#' "$shot")" "$work/signatures-$size" | head -n1 | cut -d: -f1)
  [ -n "$line" ] && [ "$line" -ge "$first" ]
}

expect_frame_on_screen() {
  wait_until 60 shows_a_frame "$@" && return 0
  cp "$work/shot.png" /tmp/calyx-e2e-wayland-last-shot.png
  fail "the output shows no frame of the scene (last screenshot: /tmp/calyx-e2e-wayland-last-shot.png)"
}

write_settings() {
  mkdir -p "${settings%/*}"
  printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Durnex\\Corvane Oriel Calyx]\n%s\n' "$1" >"$settings"
}
