#!/usr/bin/env python3
"""Turns a demo table (a table file) into a seed of the client's session fuzz program.

Usage: scripts/table-to-fuzz-seed.py TABLE OUTPUT
The steps are those of platform/testing/SessionFuzz.h: the records, user events and the person's clicks,
moves and keys in order, with the time between them as time steps. Chat lines, presses, releases and
typed texts have no step of their own and are left out.
"""
import json
import struct
import sys

STATUS, GAME, TIME, CLICK, KEY, USER, LOOKON = range(7)


def time_steps(milliseconds):
    steps = b""
    tenths = milliseconds // 100
    while tenths > 0:
        step = min(tenths, 255)
        steps += bytes([TIME, step])
        tenths -= step
    return steps


def user_step(line):
    kind = line["type"]
    if kind == "enter":
        return bytes([USER, line["chair"], 0, line.get("status", 0)])
    if kind == "leave":
        return bytes([USER, line["chair"], 1, 0])
    if kind == "user_status":
        return bytes([USER, line["chair"], 2, line["status"]])
    return bytes([USER, line["chair"], 3, max(0, min(255, line["score"] // 1000 + 128))])


CLICK_KINDS = {"click": 0, "right_click": 1, "double_click": 2, "move": 3}


def input_step(line):
    action = line["action"]
    if action in CLICK_KINDS:
        return bytes([CLICK]) + struct.pack("<HH", line["x"], line["y"]) + bytes([CLICK_KINDS[action]])
    if action == "key":
        return bytes([KEY, line["key"]])
    return b""


def main(table, output):
    seed = b""
    now = 0
    for text in open(table, encoding="utf-8"):
        text = text.strip()
        if not text or text.startswith("#"):
            continue
        line = json.loads(text)
        if "at" not in line or line["type"] in ("sent", "ready", "chat"):
            continue
        seed += time_steps(line["at"] - now)
        now = line["at"]
        data = bytes.fromhex(line.get("data", ""))
        if line["type"] == "status":
            seed += bytes([STATUS, line["status"]]) + struct.pack("<H", len(data)) + data
        elif line["type"] == "game":
            seed += bytes([GAME]) + struct.pack("<HH", line["sub"], len(data)) + data
        elif line["type"] == "input":
            seed += input_step(line)
        else:
            seed += user_step(line)
    open(output, "wb").write(seed)


if __name__ == "__main__":
    main(*sys.argv[1:3])
