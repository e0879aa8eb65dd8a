#!/usr/bin/env python3
"""A tiny game for trying the map window by hand: three rooms in a row.

Listens on 127.0.0.1 (a free port, written to --port-file), greets the player
in the west room ("Gate") and answers "e"/"east" and "w"/"west" with the
room walked into, as a game prints a room: its name, a description line and
"Exits: ..." then a prompt. Every line received is appended to --log.
"""
import argparse
import socket

ROOMS = [
    ("Gate", "A heavy gate in the town wall.", "east"),
    ("Temple Square", "A wide square before the temple.", "east west"),
    ("Market", "Stalls and shouting.", "west"),
]


def room_text(i):
    name, desc, exits = ROOMS[i]
    return f"{name}\r\n{desc}\r\nExits: {exits}\r\n> ".encode()


def serve(conn, log):
    here = 0
    conn.sendall(b"Welcome to the walk.\r\n" + room_text(here))
    pending = b""
    while True:
        data = conn.recv(4096)
        if not data:
            return
        pending += data
        while b"\n" in pending:
            line, pending = pending.split(b"\n", 1)
            text = line.strip(b"\r").decode("latin-1")
            with open(log, "a") as f:
                f.write(text + "\n")
            if text in ("e", "east") and here + 1 < len(ROOMS):
                here += 1
                conn.sendall(room_text(here))
            elif text in ("w", "west") and here > 0:
                here -= 1
                conn.sendall(room_text(here))
            else:
                conn.sendall(b"Alas, you cannot go that way.\r\n> ")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    args = parser.parse_args()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    with open(args.port_file, "w") as f:
        f.write(str(listener.getsockname()[1]))
    conn, _ = listener.accept()
    with conn:
        serve(conn, args.log)


if __name__ == "__main__":
    main()
