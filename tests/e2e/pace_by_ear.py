#!/usr/bin/env python3
"""Compares the beeps a sound server heard with the program's speaker log of the same run.

Usage: pace_by_ear.py HZ SPEAKER_LOG RAW [SPEAKER_LOG RAW ...]

Each RAW is 48 kHz mono s16le recorded from the sink the program played to; each SPEAKER_LOG is
the program's own log ("MS HZ" lines, in program time). The beeps of HZ that stand alone (silence
before and after) are found in both; every gap between two of them must last in wall time what
it lasts in program time, within a few milliseconds, and the whole countdown within 1 %.
"""
import struct
import sys

RATE = 48000
LOUD = 800           # of 32767: above the sink's silence, far below a note's level
GAP = RATE // 200    # 5 ms of silence ends a note
EACH_MS = 15.0       # one gap may differ by less than a tick (a device just opened settles)
WHOLE = 0.01         # the whole countdown by at most 1 %


def beeps_in_log(path, hz):
    changes = []
    with open(path) as f:
        for line in f:
            ms, value = line.split()
            changes.append((float(ms), int(value)))
    # Silence of a few milliseconds on both sides, so that the sound holds it as a note of its own.
    def quiet(at, until):
        return until - at >= 5
    onsets = []
    for i, (ms, value) in enumerate(changes):
        if value != hz or not 0 < i < len(changes) - 1 or changes[i - 1][1] != 0 or changes[i + 1][1] != 0:
            continue
        after = changes[i + 2][0] if i + 2 < len(changes) else changes[i + 1][0] + 1000
        if quiet(changes[i - 1][0], ms) and quiet(changes[i + 1][0], after):
            onsets.append((ms, changes[i + 1][0] - ms))
    return onsets


def notes_in_sound(path):
    with open(path, "rb") as f:
        data = f.read()
    samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 2 * 2])
    notes = []
    start = None
    quiet = 0
    crossings = 0
    last_sign = 0
    for i, s in enumerate(samples):
        loud = abs(s) > LOUD
        if start is None:
            if loud:
                start, quiet, crossings, last_sign = i, 0, 0, 1 if s > 0 else -1
            continue
        sign = 1 if s > LOUD else -1 if s < -LOUD else 0
        if sign and sign != last_sign:
            crossings += 1
            last_sign = sign
        quiet = 0 if loud else quiet + 1
        if quiet > GAP:
            end = i - quiet
            length = max(end - start, 1)
            notes.append((start * 1000.0 / RATE, length * 1000.0 / RATE, crossings * RATE / (2.0 * length)))
            start = None
    return notes


def check(hz, log_path, raw_path):
    wanted = beeps_in_log(log_path, hz)
    heard = [(at, length) for at, length, freq in notes_in_sound(raw_path)
             if abs(freq - hz) < 0.1 * hz and any(abs(length - w[1]) < 0.3 * w[1] + 3 for w in wanted)]
    if len(wanted) < 5:
        return "%s: only %d beeps of %d Hz in the program's log" % (log_path, len(wanted), hz)
    if len(heard) < len(wanted):
        return "%s: %d beeps of %d Hz in the log, %d heard" % (raw_path, len(wanted), hz, len(heard))
    heard = heard[-len(wanted):]
    worst = 0.0
    for i in range(1, len(wanted)):
        program = wanted[i][0] - wanted[i - 1][0]
        wall = heard[i][0] - heard[i - 1][0]
        worst = max(worst, abs(wall - program))
        if abs(wall - program) > EACH_MS:
            return "%s: beep %d came %.1f ms after the one before, in program time %.1f ms" % (
                raw_path, i + 1, wall, program)
    program = wanted[-1][0] - wanted[0][0]
    wall = heard[-1][0] - heard[0][0]
    if abs(wall - program) > WHOLE * program:
        return "%s: the countdown took %.3f s, in program time %.3f s" % (raw_path, wall / 1000, program / 1000)
    print("%s: %d beeps over %.3f s heard, %.3f s in program time, each gap within %.1f ms" % (
        log_path.rsplit("/", 1)[-1], len(wanted), wall / 1000, program / 1000, worst))
    return None


def main():
    hz = int(sys.argv[1])
    failed = False
    for log_path, raw_path in zip(sys.argv[2::2], sys.argv[3::2]):
        problem = check(hz, log_path, raw_path)
        if problem:
            print("FAIL: " + problem)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
