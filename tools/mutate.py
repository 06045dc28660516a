#!/usr/bin/env python3
"""Mutation testing of the game sources: small plausible bugs, one at a time, each rebuilt and tested.

Works in a scratch copy of the tree (never in the developer's files), builds it once, then for each
mutant rebuilds only the touched game's targets and runs the tests that need no display, stopping at
the first failure. Prints every mutant no test noticed, with its file, line and change.

  python3 tools/mutate.py --game cards21            # a seeded sample of one game
  python3 tools/mutate.py --game keno --all         # every mutant
  python3 tools/mutate.py --list --game poker       # only show the mutation sites
"""

import argparse
import filecmp
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

# ---- what is mutated and what tests it ----


@dataclass
class Part:
    dirs: list  # source folders (not recursive)
    targets: list  # what to rebuild after a change there
    gtests: list  # test programs run directly (sharded over the jobs)
    keywords: list  # ctest tests (not in a test program) whose name holds one of these
    ctests: list = field(default_factory=list)  # and these by exact name


SHELL_PAGES = "e2e.shell_pages"
# Besides its own and the pages', the end-to-end tests that run one game and need no display.
MORE_CTESTS = {"zantor2": ["e2e.headless_run"]}


def listed_games(root):
    """The games of the build's one list of programs (the top CMakeLists.txt's zantor_program
    lines, the tests' own left out): (program, folder) in the list's order."""
    with open(os.path.join(root, "CMakeLists.txt")) as f:
        lines = re.findall(r"^zantor_program\((\S+) (\S+)(.*)$", f.read(), re.M)
    return [(name, folder) for name, folder, rest in lines if not re.search(r"\sTEST\)", rest)]


def make_parts(games):
    """A part per game, its library named after its folder, then the shared libraries'."""
    programs = [name for name, _ in games]
    libraries = [os.path.basename(folder) for _, folder in games]
    tests = [lib + "_tests" for lib in libraries]
    everyone = [k for pair in zip(libraries, programs) for k in pair]
    parts = {lib: Part([folder], [name, lib + "_tests"], [lib + "_tests"], [lib, name],
                       MORE_CTESTS.get(name, []) + [SHELL_PAGES])
             for (name, folder), lib in zip(games, libraries)}
    parts["poker_shared"] = Part(["games/poker/shared"],
                                 ["zantor2", "zantor3", "poker_shared_tests", "poker_tests", "keno_tests"],
                                 ["poker_shared_tests", "poker_tests", "keno_tests"],
                                 ["poker", "zantor2", "keno", "zantor3"], ["e2e.headless_run", SHELL_PAGES])
    parts["shell"] = Part(["shell"], programs + ["shell_tests"] + tests, ["shell_tests"] + tests, everyone,
                          [SHELL_PAGES])
    parts["tunes"] = Part(["tunes"], programs + ["tunes_tests", "shell_tests", "sound_tests"] + tests,
                          ["tunes_tests", "shell_tests", "sound_tests"] + tests, everyone, [SHELL_PAGES])
    return programs, parts


# Every build links all the programs: a change to a shared library (and its undoing) must reach
# each program that holds it, as the end-to-end tests of one game may run the others too.
PROGRAMS, PARTS = make_parts(listed_games(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
GAMES = {"cards21": ["cards21"], "poker": ["poker", "poker_shared"], "keno": ["keno"]}
# Tests that need a window, a browser or a virtual X server, or install the tree: never run here.
EXCLUDED_TESTS = {"e2e.sdl_window", "e2e.sdl_window_sizes", "e2e.web_browser", "e2e.record_replay",
                  "e2e.install", "e2e.no_display"}
DEFAULT_SAMPLE = 100

# ---- finding mutation sites ----


def mask(text):
    """The text with comments, string and character literals and preprocessor lines blanked
    (newlines kept), so that offsets stay those of the text."""
    out = list(text)
    i, n = 0, len(text)

    def blank(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            j = i
            while j < n and (text[j] != "\n" or text[j - 1] == "\\"):
                j += 1
            blank(i, j)
            i = j
            continue
        if c == "\n":
            at_line_start = True
            i += 1
            continue
        if not c.isspace():
            at_line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(i, j)
            i = j
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i + 2)
            delim = text[i + 2:open_paren]
            j = text.find(")" + delim + '"', open_paren)
            j = n if j < 0 else j + len(delim) + 2
            blank(i, j)
            i = j
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            blank(i, j + 1)
            i = j + 1
        else:
            i += 1
    return "".join(out)


@dataclass
class Mutant:
    path: str  # relative to the tree
    line: int
    kind: str
    edits: list  # (start, end, replacement) in the original text, in order, not overlapping
    status: str = ""
    seconds: float = 0.0

    def apply(self, text):
        for start, end, repl in reversed(self.edits):
            text = text[:start] + repl + text[end:]
        return text

    def draw(self, seed, text):
        """The mutant's place in the seed's sample: a hash of the change, not of where it is, so
        that a sample keeps its mutants when the code around them moves."""
        change = self.describe(text).split(": ", 1)[1]
        return hashlib.sha256(f"{seed} {self.path} {change}".encode()).hexdigest()

    def describe(self, text):
        first = self.edits[0][0]
        line_start = text.rfind("\n", 0, first) + 1
        last = self.edits[-1][1]
        line_end = text.find("\n", last)
        line_end = len(text) if line_end < 0 else line_end
        before = text[line_start:line_end]
        mutated = self.apply(text)
        after = mutated[line_start:line_end + len(mutated) - len(text)]
        squash = lambda s: " ".join(s.split())
        return f"{self.path}:{self.line}: {self.kind}: `{squash(before)}` -> `{squash(after)}`"


NUMBER = re.compile(r"(?<![\w.'])(\d+)(?![\w.'])")
ANY_NUMBER = re.compile(r"(?<![\w.])(0[xX][0-9a-fA-F]+|\d+)")
RELATIONAL = re.compile(r"(?<=\S) (<=|>=|<|>) (?=\S)")
EQUALITY = re.compile(r"(?<=\S) (==|!=) (?=\S)")
COMPARED_CONSTANT = re.compile(r" (?:<=|>=|<|>|==|!=) (-?\d+)(?![\w.'])")
TIMED_CALL = re.compile(r"(?<![\w.>])(?:pc::)?(beep\w*|sound|delay|wait\w*|\w*tick\w*|pause\w*)\s*\(")
CALL_STATEMENT = re.compile(r"^[ \t]*((?:[A-Za-z_]\w*(?:::|\.|->))*[A-Za-z_]\w*)\s*\(", re.M)
KEYWORDS = {"if", "while", "for", "switch", "return", "sizeof", "case", "else", "do", "delete",
            "static_assert", "alignof", "decltype", "throw", "new", "catch"}
RELATIONAL_SHIFT = {"<": "<=", "<=": "<", ">": ">=", ">=": ">"}


def matching(masked, open_at):
    """Offset just past the bracket that closes the one at open_at, or -1."""
    pairs = {"(": ")", "{": "}", "[": "]"}
    stack = []
    for k in range(open_at, len(masked)):
        c = masked[k]
        if c in pairs:
            stack.append(pairs[c])
        elif c in ")}]":
            if not stack or stack.pop() != c:
                return -1
            if not stack:
                return k + 1
    return -1


def skip_space(masked, k):
    while k < len(masked) and masked[k].isspace():
        k += 1
    return k


def statement_end(masked, k):
    """Offset past the statement starting at k (a block or a simple statement), or -1 when it is
    itself a branch or loop without braces, where an `else` cannot be placed reliably."""
    k = skip_space(masked, k)
    if masked.startswith("{", k):
        return matching(masked, k)
    if re.match(r"(if|for|while|switch|do)\b", masked[k:k + 6]):
        return -1
    depth = 0
    for j in range(k, len(masked)):
        c = masked[j]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == ";" and depth == 0:
            return j + 1
    return -1


def prev_significant(masked, k):
    k -= 1
    while k >= 0 and masked[k].isspace():
        k -= 1
    return masked[k] if k >= 0 else ""


def sites(path, text):
    masked = mask(text)
    line_of, line = [], 1
    for c in text:
        line_of.append(line)
        line += c == "\n"
    # Picture rows and other big number tables: mutating one entry tells nothing.
    table_lines = {i + 1 for i, row in enumerate(masked.split("\n")) if len(ANY_NUMBER.findall(row)) >= 8}
    found = []

    def add(kind, edits):
        ln = line_of[edits[0][0]]
        if ln not in table_lines:
            found.append(Mutant(path, ln, kind, edits))

    for m in RELATIONAL.finditer(masked):
        add("boundary", [(m.start(1), m.end(1), RELATIONAL_SHIFT[m.group(1)])])
    for m in EQUALITY.finditer(masked):
        add("equality", [(m.start(1), m.end(1), "!=" if m.group(1) == "==" else "==")])
    for m in COMPARED_CONSTANT.finditer(masked):
        v = int(m.group(1))
        for d in (1, -1):
            add("constant", [(m.start(1), m.end(1), str(v + d))])
    for m in TIMED_CALL.finditer(masked):
        end = matching(masked, m.end() - 1)
        if end < 0:
            continue
        for num in NUMBER.finditer(masked, m.end(), end):
            v = int(num.group(1))
            add("timing", [(num.start(1), num.end(1), str(v // 2 if v >= 2 else v + 1))])
    for m in CALL_STATEMENT.finditer(masked):
        if m.group(1) in KEYWORDS or prev_significant(masked, m.start(1)) not in ";{}):" and \
                not masked[:m.start(1)].rstrip().endswith("else"):
            continue
        end = matching(masked, m.end() - 1)
        semi = skip_space(masked, end) if end > 0 else -1
        if semi < 0 or not masked.startswith(";", semi):
            continue
        add("call removed", [(m.start(1), semi + 1, ";")])
    for m in re.finditer(r"\bfor \(", masked):
        end = matching(masked, m.end() - 1)
        init = masked[m.end():end].split(";")[0]
        lit = re.search(r"= (\d+)$", init.rstrip())
        if lit:
            at = m.end() + lit.start(1)
            add("loop count", [(at, at + len(lit.group(1)), str(int(lit.group(1)) + 1))])
    for m in re.finditer(r"\b(if|while) \(", masked):
        close = matching(masked, m.end() - 1)
        if close < 0:
            continue
        is_do_while = m.group(1) == "while" and prev_significant(masked, m.start()) == "}"
        if m.group(1) == "if":
            add("negated", [(m.end(), m.end(), "!("), (close - 1, close - 1, ")")])
            body_end = statement_end(masked, close)
            # Not where an else follows, nor where the body leaves an enclosing loop.
            if body_end > 0 and not re.match(r"\s*else\b", masked[body_end:]) and \
                    not re.search(r"\b(break|continue)\b", masked[close:body_end]):
                add("while for if", [(m.start(), m.start() + 2, "while")])
        elif not is_do_while:
            body_end = statement_end(masked, close)
            if body_end > 0 and not re.search(r"\b(break|continue)\b", masked[close:body_end]):
                add("if for while", [(m.start(), m.start() + 5, "if")])
    found.sort(key=lambda mu: (mu.line, mu.edits[0][0], mu.kind))
    return found


def source_files(root, parts):
    files = []
    for part in parts:
        for d in PARTS[part].dirs:
            for name in sorted(os.listdir(os.path.join(root, d))):
                if not name.endswith((".cpp", ".h")) or name.endswith(("_test.cpp", "_test_machine.h")):
                    continue
                if name.endswith("_bench.cpp"):
                    continue
                files.append((part, os.path.join(d, name)))
    return files


# ---- the scratch tree, its build and its tests ----


def run(cmd, cwd=None, timeout=None, env=None):
    """Runs cmd in its own process group; returns (status, output), status None on timeout."""
    proc = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, start_new_session=True)
    try:
        out, _ = proc.communicate(timeout=timeout)
        return proc.returncode, out
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.communicate()
        return None, ""
    finally:
        if proc.poll() is None:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()


def tree_files(root):
    code, out = run(["git", "-C", root, "ls-files", "-co", "--exclude-standard", "-z"])
    if code == 0:
        return [f for f in out.split("\0") if f and os.path.isfile(os.path.join(root, f))]
    skip = re.compile(r"^(build[^/]*|out|\.git)(/|$)")
    return [os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs
            if not skip.match(os.path.relpath(os.path.join(d, f), root))]


def sync_tree(root, dest):
    """Copies the tree's files into dest, leaving unchanged copies (and their times) alone so that a
    kept scratch build stays incremental, and removes the copies of files the tree no longer has."""
    files = tree_files(root)
    keep = set(files)
    for d, _, names in os.walk(dest):
        for name in names:
            if os.path.relpath(os.path.join(d, name), dest) not in keep:
                os.remove(os.path.join(d, name))
    for rel in files:
        src, dst = os.path.join(root, rel), os.path.join(dest, rel)
        if os.path.exists(dst) and filecmp.cmp(src, dst, shallow=False):
            continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        # A fresh time, not the tree's: the scratch build may hold objects newer than the tree's file.
        shutil.copyfile(src, dst)
        shutil.copymode(src, dst)


class Scratch:
    def __init__(self, work, jobs):
        self.src = os.path.join(work, "src")
        self.build = os.path.join(work, "build")
        # The tests' own temporary files (a failing session keeps its run) stay in the scratch.
        self.tmp = os.path.join(work, "tmp")
        self.jobs = jobs
        self.excluded = set(EXCLUDED_TESTS)
        self.ctest_list = None
        self.programs = {}
        self.failure = ""  # what the last failing test run failed in

    def configure(self):
        gen = ["-G", "Ninja"] if shutil.which("ninja") else []
        code, out = run(["cmake", "-S", self.src, "-B", self.build, *gen, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                         "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG", "-DZANTOR_BENCHMARKS=OFF",
                         "-DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST"])
        if code != 0:
            sys.exit("cmake failed:\n" + out[-3000:])

    def make(self, targets, timeout=None):
        code, out = run(["cmake", "--build", self.build, "-j", str(self.jobs), "--target", *targets],
                        timeout=timeout)
        return code == 0, out

    def ctests(self, part):
        """The ctest tests of a part that are not inside one of its test programs."""
        if self.ctest_list is None:
            code, out = run(["ctest", "--show-only=json-v1"], cwd=self.build)
            self.ctest_list = json.loads(out)["tests"] if code == 0 else []
        chosen = []
        for t in self.ctest_list:
            name, cmd = t["name"], t.get("command") or [""]
            # The test programs (all named *_tests) run on their own, and only the game's; those
            # not built stand in ctest's list as a failing NAME_NOT_BUILT.
            if name in self.excluded or name.endswith("_NOT_BUILT") or \
                    os.path.basename(cmd[0]).endswith("_tests"):
                continue
            if name in part.ctests or any(k in name.lower() for k in part.keywords):
                chosen.append(name)
        return chosen

    def gtest_path(self, program):
        if program not in self.programs:
            found = [os.path.join(d, program) for d, _, files in os.walk(self.build) if program in files]
            if not found:
                sys.exit(f"test program {program} not built")
            self.programs[program] = found[0]
        return self.programs[program]

    def run_tests(self, part, timeout):
        """'passed', 'failed' or 'timeout' for one part's tests, stopping at the first failure."""
        deadline = time.monotonic() + timeout
        shutil.rmtree(self.tmp, ignore_errors=True)
        os.makedirs(self.tmp)
        for program in part.gtests:
            path = self.gtest_path(program)
            procs = []
            for shard in range(self.jobs):
                env = dict(os.environ, TMPDIR=self.tmp, GTEST_TOTAL_SHARDS=str(self.jobs),
                           GTEST_SHARD_INDEX=str(shard), GTEST_FAIL_FAST="1")
                procs.append(subprocess.Popen([path, "--gtest_brief=1"], env=env, cwd=self.build,
                                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                              start_new_session=True))
            result = wait_all(procs, deadline)
            self.failure = program
            if result != "passed":
                return result
        names = self.ctests(part)
        if names:
            left = deadline - time.monotonic()
            if left <= 0:
                return "timeout"
            regex = "^(" + "|".join(re.escape(n) for n in names) + ")$"
            code, out = run(["ctest", "-R", regex, "-j", str(self.jobs), "--stop-on-failure",
                             "--timeout", str(int(left) + 1)], cwd=self.build, timeout=left + 5,
                            env=dict(os.environ, TMPDIR=self.tmp))
            if code is None or "***Timeout" in out:
                return "timeout"
            if code != 0:
                failed = re.findall(r"^\s*\d+ - (\S+)", out.split("The following tests FAILED:")[-1], re.M)
                self.failure = ", ".join(failed) or out.strip().split("\n")[-1]
                return "failed"
        return "passed"


def wait_all(procs, deadline):
    """Waits for the shards; the first failing one ends the others."""
    try:
        while True:
            running = [p for p in procs if p.poll() is None]
            if any(p.returncode not in (None, 0) for p in procs):
                return "failed"
            if not running:
                return "passed"
            if time.monotonic() > deadline:
                return "timeout"
            try:
                running[0].wait(timeout=0.05)
            except subprocess.TimeoutExpired:
                pass
    finally:
        for p in procs:
            if p.poll() is None:
                os.killpg(p.pid, signal.SIGKILL)
                p.wait()


# ---- the run ----


def try_mutant(scratch, mutant, originals, timeout):
    part = PARTS[mutant.part]
    path = os.path.join(scratch.src, mutant.path)
    text = originals[mutant.path]
    started = time.monotonic()
    try:
        with open(path, "w") as f:
            f.write(mutant.apply(text))
        built, _ = scratch.make(part.targets + PROGRAMS)
        if not built:
            return "did not compile"
        result = scratch.run_tests(part, timeout)
        return {"passed": "survived", "failed": "killed", "timeout": "timeout"}[result]
    finally:
        restore(path, text)
        mutant.seconds = time.monotonic() - started


def restore(path, text):
    with open(path, "w") as f:
        f.write(text)
    # A fresh time, so that the next build compiles the original again.
    os.utime(path, None)


def summary(mutants):
    count = lambda s: sum(1 for m in mutants if m.status == s)
    killed, timeout, survived, stillborn = count("killed"), count("timeout"), count("survived"), count("did not compile")
    tried = killed + timeout + survived
    pct = 100.0 * (killed + timeout) / tried if tried else 0.0
    return (f"{len(mutants)} mutants: {killed} killed, {timeout} killed by timeout, {survived} survived, "
            f"{stillborn} did not compile; {pct:.1f} % of those that built were caught")


def parse_args():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--game", choices=sorted(GAMES) + ["all"], default="all")
    ap.add_argument("--with", dest="extra", action="append", default=[], choices=["shell", "tunes"],
                    help="also mutate shell/ or tunes/ (their tests are all games' tests)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--sample", type=int, default=DEFAULT_SAMPLE, help="mutants per game (default %(default)s)")
    ap.add_argument("--all", action="store_true", help="every mutant, no sample")
    ap.add_argument("--jobs", type=int, default=2, help="build jobs and test shards (default %(default)s)")
    ap.add_argument("--timeout", type=float, default=0,
                    help="seconds of tests per mutant before it counts as killed by timeout "
                         "(default: 5 times the unmutated run, at least 30)")
    ap.add_argument("--work", help="scratch folder to keep and reuse (default: a fresh one, removed after)")
    ap.add_argument("--out", help="also write the report to this file")
    ap.add_argument("--confirm", action="store_true",
                    help="try each survivor again against every end-to-end test that needs no display")
    ap.add_argument("--list", action="store_true", help="only list the mutants that would be tried")
    ap.add_argument("--file", action="append", default=[], help="only mutate files whose path contains this")
    return ap.parse_args()


def choose(root, args):
    games = sorted(GAMES) if args.game == "all" else [args.game]
    groups = [(g, GAMES[g]) for g in games] + [(e, [e]) for e in args.extra]
    chosen, originals = [], {}
    for game, group in groups:
        candidates = []
        for part, rel in source_files(root, group):
            if args.file and not any(s in rel for s in args.file):
                continue
            with open(os.path.join(root, rel)) as f:
                text = f.read()
            originals[rel] = text
            for m in sites(rel, text):
                m.part, m.game = part, game
                candidates.append(m)
        if not args.all and len(candidates) > args.sample:
            candidates = sorted(candidates, key=lambda m: m.draw(args.seed, originals[m.path]))[:args.sample]
        chosen += candidates
    # Mutants of one file together: the build between them recompiles only that file.
    chosen.sort(key=lambda m: (m.path, m.line, m.edits[0][0]))
    return chosen, originals


def interrupted(*_):
    raise KeyboardInterrupt


def confirm(scratch, mutant, originals, timeout):
    """Runs a survivor against every end-to-end test that needs no display, whatever it is named
    after (the test programs of other folders do not link the game, so they cannot notice)."""
    part = PARTS[mutant.part]
    wide = Part(part.dirs, part.targets, [], [""])
    path = os.path.join(scratch.src, mutant.path)
    text = originals[mutant.path]
    try:
        with open(path, "w") as f:
            f.write(mutant.apply(text))
        built, _ = scratch.make(part.targets + PROGRAMS)
        if not built:
            return "did not compile"
        return {"passed": "survived", "failed": "killed", "timeout": "timeout"}[scratch.run_tests(wide, timeout)]
    finally:
        restore(path, text)


def main():
    args = parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    started = time.monotonic()
    mutants, originals = choose(root, args)
    if args.list:
        for m in mutants:
            print(m.describe(originals[m.path]))
        print(f"{len(mutants)} mutants")
        return 0
    signal.signal(signal.SIGTERM, interrupted)
    work = args.work or tempfile.mkdtemp(prefix="zantor-mutate-")
    os.makedirs(work, exist_ok=True)
    scratch = Scratch(work, args.jobs)
    lines = []

    def say(s):
        print(s, flush=True)
        lines.append(s)

    try:
        sync_tree(root, scratch.src)
        print(f"scratch tree {work}; building it once ...", flush=True)
        scratch.configure()
        parts = sorted({m.part for m in mutants})
        targets = sorted({t for p in parts for t in PARTS[p].targets} | set(PROGRAMS))
        built, out = scratch.make(targets)
        if not built:
            sys.exit("the unmutated tree does not build:\n" + out[-3000:])
        timeout = args.timeout
        for p in parts:
            part_started = time.monotonic()
            if scratch.run_tests(PARTS[p], 600) != "passed":
                sys.exit(f"the unmutated tree fails its tests ({p}); fix that first")
            took = time.monotonic() - part_started
            print(f"tests of {p}: {took:.1f} s unmutated; ctest part: {' '.join(scratch.ctests(PARTS[p]))}")
            if not args.timeout:
                timeout = max(timeout, 30, 5 * took)
        say(f"seed {args.seed}, {'all' if args.all else f'sample {args.sample} per game'}, "
            f"{args.jobs} jobs, timeout {timeout:.0f} s")
        for i, m in enumerate(mutants, 1):
            m.status = try_mutant(scratch, m, originals, timeout)
            print(f"[{i}/{len(mutants)}] {m.status:15} {m.seconds:5.1f} s  {m.describe(originals[m.path])}",
                  flush=True)
        survivors = [m for m in mutants if m.status == "survived"]
        if args.confirm and survivors:
            print(f"confirming {len(survivors)} survivors against every headless end-to-end test ...", flush=True)
            for i, m in enumerate(survivors, 1):
                m.status = confirm(scratch, m, originals, timeout)
                if m.status == "killed":
                    m.kind += f" (caught only by {scratch.failure})"
                print(f"[{i}/{len(survivors)}] {m.status:15} {m.describe(originals[m.path])}", flush=True)
    except KeyboardInterrupt:
        say("interrupted; the report covers the mutants tried so far")
    finally:
        for rel, text in originals.items():
            path = os.path.join(scratch.src, rel)
            if os.path.exists(path):
                with open(path) as f:
                    if f.read() != text:
                        restore(path, text)
        if not args.work:
            shutil.rmtree(work, ignore_errors=True)
    tried = [m for m in mutants if m.status]
    say("")
    say("Survivors (no test noticed them):")
    for m in tried:
        if m.status == "survived":
            say("  " + m.describe(originals[m.path]))
    for game in sorted({m.game for m in tried}):
        say(f"{game}: " + summary([m for m in tried if m.game == game]))
    say("all: " + summary(tried) + f"; {(time.monotonic() - started) / 60:.1f} minutes")
    if args.out:
        with open(args.out, "w") as f:
            f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
