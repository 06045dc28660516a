#!/usr/bin/env python3
"""A stored session cut short and gone on with: the same from where it comes back.

    python3 tests/e2e/continue_cut.py BIN_DIR tests/sessions/zantor2/bets.txt [STRIDE_MS]

The session's script is cut at moments STRIDE_MS apart (more sparsely inside its long waits).
A first run plays the script up to the cut, headless with a state folder of its own, and ends
there with the game in play, kept. A second run starts afresh, chooses Play, answers Y, and
plays the rest of the script. From the moment the kept game comes back (the first run's end, as
the kept file says) to 20 s on, its checkpoints and speaker changes must be the stored ones of
the session played uncut, and the speaker must sound as it did there then. A cut whose first
run ends inside a wait in which the script had more input for the program is left out: the
uncut session saw that input, the cut one did not.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

WINDOW_MS = 20000
LONG_WAIT_MS = 5000
PRELUDE = "wait 500\nkey Space\nwait 1000\nkey p\nwait 100\nkey y\n"


def commands(script_text):
    """(time in ms, line, the time it takes) of every command; the time after the last one.
    A click holds its button down for 100 ms, and the script's time moves with it."""
    out, now = [], 0
    for raw in script_text.splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        word = line.split()[0]
        if word == "wait":
            now += int(line.split()[1])
            continue
        takes = 100 if word == "click" else 0
        out.append((now, line, takes))
        now += takes
    return out, now


def long_waits(script_text):
    spans, now = [], 0
    for raw in script_text.splitlines():
        line = raw.strip()
        if line.startswith("wait "):
            ms = int(line.split()[1])
            if ms >= LONG_WAIT_MS:
                spans.append((now, now + ms))
            now += ms
        elif line.startswith("click "):
            now += 100
    return spans


def cuts(script_text, stride):
    """Every stride ms; inside a long wait only near its start and every ten strides after."""
    _, end = commands(script_text)
    spans = long_waits(script_text)
    for t in range(stride, end, stride):
        inside = [s for s in spans if s[0] + 2 * stride < t < s[1]]
        if inside and (t - inside[0][0]) % (10 * stride) >= stride:
            continue
        yield t


def script_between(cmds, start, stop, keep_shots):
    """The commands after start up to stop as script lines, their waits counted from start."""
    lines, last = [], max(start, 0)
    for t, line, takes in cmds:
        if t <= start or t > stop or (not keep_shots and line.startswith("shot ")):
            continue
        if t > last:
            lines.append("wait %d" % (t - last))
        lines.append(line)
        last = max(last, t + takes)
    if stop > last:
        lines.append("wait %d" % (stop - last))
    return "\n".join(lines) + "\n"


def after(rows, start, stop):
    return [r for r in rows if start < float(r[0]) <= stop]


def sounding(changes, at):
    """The frequency the speaker sounds at a moment: its last change up to then."""
    hz = "0"
    for ms, value in changes:
        if float(ms) <= at:
            hz = value
    return hz


def run(program, options, folder, script, extra):
    path = os.path.join(folder, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    return subprocess.run([program, "--headless"] + options + ["--state-dir", "state", "--script", path] + extra,
                          cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).returncode


def kept_end(folder, name):
    try:
        with open(os.path.join(folder, "state", name + ".kept")) as f:
            m = re.search(r"^# shown (\d+) ", f.read(), re.M)
    except FileNotFoundError:
        return None
    return int(m.group(1)) if m else None


def main():
    bin_dir, session = sys.argv[1], sys.argv[2]
    stride = int(sys.argv[3]) if len(sys.argv) > 3 else 300
    name = os.path.basename(os.path.dirname(session))
    program = os.path.join(os.path.abspath(bin_dir), name)
    text = open(session).read()
    options = re.search(r"^# options: *(.*)$", text, re.M).group(1).split()
    base = session[:-4]
    expected = [l.split()[1:] for l in open(base + ".expected").read().splitlines()[1:]]
    speaker = [l.split() for l in open(base + ".speaker").read().splitlines()]
    cmds, _ = commands(text)
    label = "%s/%s" % (name, os.path.basename(base))
    compared, unplayed, inside_input, failures = 0, 0, 0, []
    work = tempfile.mkdtemp(prefix="continue-%s-" % os.path.basename(base))
    for cut in cuts(text, stride):
        folder = os.path.join(work, "cut")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        status = run(program, options, folder, script_between(cmds, -1, cut, False), [])
        end = kept_end(folder, name)
        if status != 3 or end is None:
            unplayed += 1
            continue
        if any(cut < t <= end for t, _, _ in cmds):
            inside_input += 1
            continue
        stop = end + WINDOW_MS
        run(program, options, folder, PRELUDE + script_between(cmds, end, stop, True),
            ["--checkpoints", "checkpoints.txt", "--speaker-log", "speaker.log"])
        shots = [l.split()[1:] for l in open(os.path.join(folder, "checkpoints.txt")).read().splitlines()]
        heard = [l.split() for l in open(os.path.join(folder, "speaker.log")).read().splitlines()]
        compared += 1
        if after(shots, end, stop) != after(expected, end, stop):
            failures.append("cut at %d ms, back at %d ms: shots %s, expected %s" %
                            (cut, end, after(shots, end, stop)[:3], after(expected, end, stop)[:3]))
        elif sounding(heard, end) != sounding(speaker, end):
            failures.append("cut at %d ms, back at %d ms: the speaker sounds %s Hz, not %s" %
                            (cut, end, sounding(heard, end), sounding(speaker, end)))
        elif after(heard, end, stop) != after(speaker, end, stop):
            failures.append("cut at %d ms, back at %d ms: speaker %s, expected %s" %
                            (cut, end, after(heard, end, stop)[:4], after(speaker, end, stop)[:4]))
    print("%s: %d cuts gone on with, %d before Play or after the end, %d inside a wait with input" %
          (label, compared, unplayed, inside_input))
    for f in failures[:10]:
        print("FAIL %s: %s" % (label, f))
    if failures:
        print("kept in %s" % work)
        return 1
    shutil.rmtree(work, ignore_errors=True)
    if compared < 10:
        print("FAIL %s: only %d cuts could be gone on with" % (label, compared))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
