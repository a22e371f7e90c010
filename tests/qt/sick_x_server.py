#!/usr/bin/env python3
"""A sick X server for the display fault tests: it listens on a display of
its own, on the socket file /tmp/.X11-unix/X<n> only (its abstract name is
taken and refuses, as a client tries that first), and either never answers
anything (silent) or answers the first connection setup and nothing after
(once), like a server that stops once a client has seen it. Prints the
display number once it listens; removes its socket when ended by SIGTERM.

Usage: sick_x_server.py silent|once
"""
import os
import signal
import socket
import struct
import sys

mode = sys.argv[1]
os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
for number in range(600, 1000):
    path = f"/tmp/.X11-unix/X{number}"
    if os.path.exists(path) or os.path.exists(f"/tmp/.X{number}-lock"):
        continue
    reserved = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        reserved.bind("\0" + path)  # bound, never listening: connections refused
        listener.bind(path)
        break
    except OSError:
        reserved.close()
        listener.close()
else:
    sys.exit("no free display number")


def end(*_):
    os.unlink(path)
    sys.exit(0)


signal.signal(signal.SIGTERM, end)
signal.signal(signal.SIGINT, end)
listener.listen(16)
print(number, flush=True)
clients = []  # kept open: a hung-up socket would be an answer
while True:
    client, _ = listener.accept()
    clients.append(client)
    if mode == "once" and len(clients) == 1:
        client.recv(4096)  # the setup request
        # Success, protocol 11.0, no more data: all the probe reads.
        client.sendall(struct.pack("<BBHHH", 1, 0, 11, 0, 0))
