#!/usr/bin/env python3
"""Writes Dara's stand-in fish path file Quillmarsh.pat (the plain variant).

    python3 games/Dara/paths/make_quillmarsh.py games/Dara/Quillmarsh.pat

The file is a list of paths in the 1024 x 768 table. Each path is

    B PathIndex:<k> PathCount:<n>
    S BeginPoint:x,y EndPoint:x,y KeyOne:x,y KeyTwo:x,y Time:<ms>     (one line a segment)
    End

where a segment is a cubic Bezier curve from its begin point to its end point with the two keys as
control points, run in the given milliseconds. Every path starts and ends outside the table so that a
fish swims in and out of view; the client also runs every path backwards, so each crossing is used in
both directions. The paths here: gentle waves across the table at several heights, the two diagonals
and their neighbours, crossings from top to bottom, and a few with a loop or a turn in the middle.
"""
import math
import sys

WIDTH, HEIGHT = 1024, 768
OUTSIDE = 260  # beyond the longest fish (320 px) turned along the edge, with its half-length
SPEED = 70.0   # px per second along the chord


def segment(begin, end, key_one, key_two, time=None):
    if time is None:
        time = int(math.dist(begin, end) / SPEED * 1000)
    return (begin, end, key_one, key_two, time)


def wave(y_start, y_end, swing, parts=3):
    """Left to right across the table in `parts` segments, bending up and down by `swing`."""
    x0, x1 = -OUTSIDE, WIDTH + OUTSIDE
    points = [(x0 + (x1 - x0) * i / parts, y_start + (y_end - y_start) * i / parts) for i in range(parts + 1)]
    segments = []
    for i in range(parts):
        (ax, ay), (bx, by) = points[i], points[i + 1]
        bend = swing if i % 2 == 0 else -swing
        third = (bx - ax) / 3
        segments.append(segment((ax, ay), (bx, by), (ax + third, ay + bend), (bx - third, by + bend)))
    return segments


def straight(begin, end, bend=(0, 0)):
    (ax, ay), (bx, by) = begin, end
    k1 = (ax + (bx - ax) / 3 + bend[0], ay + (by - ay) / 3 + bend[1])
    k2 = (ax + 2 * (bx - ax) / 3 + bend[0], ay + 2 * (by - ay) / 3 + bend[1])
    return [segment(begin, end, k1, k2)]


def loop(y, radius):
    """Across the table with one full loop in its middle."""
    cx = WIDTH / 2
    left, right = (-OUTSIDE, y), (WIDTH + OUTSIDE, y)
    top = (cx, y - 2 * radius)
    c = radius * 1.33
    return [
        segment(left, (cx, y), (left[0] + 300, y), (cx - 200, y)),
        segment((cx, y), top, (cx + c, y), (cx + c, top[1])),
        segment(top, (cx, y), (cx - c, top[1]), (cx - c, y)),
        segment((cx, y), right, (cx + 200, y), (right[0] - 300, y)),
    ]


def turn(x_in, x_out):
    """In from the top, a wide turn in the middle of the table, out at the bottom."""
    mid = (WIDTH / 2, HEIGHT / 2)
    return [
        segment((x_in, -OUTSIDE), mid, (x_in, 200), (mid[0] - 250, mid[1] - 100)),
        segment(mid, (x_out, HEIGHT + OUTSIDE), (mid[0] + 250, mid[1] + 100), (x_out, HEIGHT - 200)),
    ]


def paths():
    result = []
    for y, swing in ((150, 60), (260, -80), (384, 90), (500, -70), (620, 50)):
        result.append(wave(y, y, swing))
    result.append(wave(120, 650, 80))
    result.append(wave(650, 120, -80))
    result.append(wave(300, 460, 120, parts=4))
    result.append(straight((-OUTSIDE, -OUTSIDE * 0.75), (WIDTH + OUTSIDE, HEIGHT + OUTSIDE * 0.75)))
    result.append(straight((-OUTSIDE, HEIGHT + OUTSIDE * 0.75), (WIDTH + OUTSIDE, -OUTSIDE * 0.75)))
    result.append(straight((-OUTSIDE, 100), (WIDTH + OUTSIDE, 520), bend=(0, 120)))
    result.append(straight((-OUTSIDE, 680), (WIDTH + OUTSIDE, 250), bend=(0, -120)))
    for x, bend in ((260, 120), (512, -150), (780, 100)):
        result.append(straight((x, -OUTSIDE), (x + 60, HEIGHT + OUTSIDE), bend=(bend, 0)))
    result.append(loop(420, 120))
    result.append(loop(330, 90))
    result.append(turn(200, 820))
    result.append(turn(840, 180))
    return result


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_quillmarsh.py OUTPUT")
    all_paths = paths()
    lines = []
    for index, path in enumerate(all_paths):
        lines.append(f"B PathIndex:{index} PathCount:{len(all_paths)}")
        for begin, end, key_one, key_two, time in path:
            b, e, k1, k2 = (tuple(int(round(v)) for v in p) for p in (begin, end, key_one, key_two))
            lines.append(f"S BeginPoint:{b[0]},{b[1]} EndPoint:{e[0]},{e[1]} "
                         f"KeyOne:{k1[0]},{k1[1]} KeyTwo:{k2[0]},{k2[1]} Time:{time}")
        lines.append("End")
    with open(sys.argv[1], "w", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
