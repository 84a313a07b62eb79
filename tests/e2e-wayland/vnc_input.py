#!/usr/bin/env python3
"""Real pointer motion, buttons and keys for the headless compositor, through wayvnc's virtual
devices: sway's own cursor commands warp the pointer without motion events while a button is held,
and a keyboard that lives only for one command (wtype's) gets no keyboard focus on a locked session.
vnc_input.py SOCKET STEP...: each step "X,Y" (a move there with the buttons as they are), "down" or
"up" (the left button, where the pointer is), "type:TEXT" (ASCII, each character pressed and
released), "key:NAME" (Return, or a chord such as super+6), or "sleep:SECONDS"."""
import socket
import struct
import sys
import time


def read_exactly(sock, count):
    data = b""
    while len(data) < count:
        chunk = sock.recv(count - len(data))
        if not chunk:
            raise SystemExit("vnc_input: the server closed the connection")
        data += chunk
    return data


def connect(path):
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.settimeout(10)
    sock.connect(path)
    read_exactly(sock, 12)
    sock.sendall(b"RFB 003.008\n")
    count = read_exactly(sock, 1)[0]
    if 1 not in read_exactly(sock, count):
        raise SystemExit("vnc_input: the server asks for authentication")
    sock.sendall(b"\x01")
    if struct.unpack(">I", read_exactly(sock, 4))[0] != 0:
        raise SystemExit("vnc_input: the server refused the connection")
    sock.sendall(b"\x01")  # shared
    read_exactly(sock, 20)
    read_exactly(sock, struct.unpack(">I", read_exactly(sock, 4))[0])
    return sock


# X key symbols of the keys a step names; a single ASCII character is its own.
KEYSYMS = {"Return": 0xFF0D, "Escape": 0xFF1B, "super": 0xFFEB, "shift": 0xFFE1, "ctrl": 0xFFE3, "alt": 0xFFE9}


def keysym(name):
    return KEYSYMS[name] if name in KEYSYMS else ord(name)


def key(sock, symbol, down):
    sock.sendall(struct.pack(">BBHI", 4, 1 if down else 0, 0, symbol))
    time.sleep(0.03)


def main():
    sock = connect(sys.argv[1])
    x = y = buttons = 0
    for step in sys.argv[2:]:
        if step.startswith("sleep:"):
            time.sleep(float(step[6:]))
            continue
        if step.startswith("type:"):
            for c in step[5:]:
                key(sock, ord(c), True)
                key(sock, ord(c), False)
            continue
        if step.startswith("key:"):
            chord = [keysym(name) for name in step[4:].split("+")]
            for symbol in chord:
                key(sock, symbol, True)
            for symbol in reversed(chord):
                key(sock, symbol, False)
            continue
        if step == "down":
            buttons = 1
        elif step == "up":
            buttons = 0
        else:
            x, y = (int(v) for v in step.split(","))
        sock.sendall(struct.pack(">BBHH", 5, buttons, x, y))
        time.sleep(0.05)
    sock.close()


main()
