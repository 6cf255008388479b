#!/usr/bin/env python3
# A mutation run over the natively built C++: every .cpp and .h under model/, menus/, app/ and web/
# that the page-test build compiles (found with git ls-files; web's emscripten bindings,
# *Bindings.cpp, left out). Each mutant changes one line, up to two per line: < <= > >= == !=
# flipped, && <-> ||, + <-> -, ++ <-> --, true <-> false, 0 <-> 1, a ! deleted, return X; made
# return {};, a call or increment statement removed (never in comments, preprocessor lines or string
# literals). It is built in a scratch copy of the tree and tested; one that no test notices has
# survived. Slow (about a quarter of an hour over everything on 15 cores), so not a CI gate.
#
#   python3 tools/mutation-run.py                        # everything, with cores/2 workers
#   python3 tools/mutation-run.py --files 'web/*'        # some files: globs, or folders as web/
#   python3 tools/mutation-run.py --list                 # print the mutants, run nothing
#   python3 tools/mutation-run.py -j 7 --work /tmp/mut --report mutation.json
#
# Each worker keeps its own copy of the tree (as it stands, uncommitted changes included) and its
# own build folder under --work (default /tmp/menu-mutation); a later run with the same --work
# rebuilds only what changed. Killed: a GoogleTest binary fails (run directly, --gtest_brief=1),
# or else one of CTest's script tests does, or the tests outlast --timeout. A mutant that does not
# compile is counted apart, as not built. The README's excerpt check compares text, not
# behaviour, so the mutants' runs leave it out (--skip-tests). A survivor named in
# tools/mutation-equivalents.txt (format in that file) is explained; every other one is listed as
# unexplained, file:line: original -> mutant, and is worth a test or an entry there.
# Needs Python 3.11, CMake, GoogleTest and, for speed, Ninja. Exit status: 0 when the run
# completed, whatever survived; 1 when the unmutated tree does not configure, build or pass its
# tests; 2 for a wrong command line; 3 when a worker's copy, given back its files at the end, no
# longer builds and passes (so the results are suspect); 130 when interrupted.
"""A repeatable mutation run over the natively built C++ of this project."""

from __future__ import annotations

import argparse
import fnmatch
import json
import os
import queue
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import asdict, dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDERS = ("model", "menus", "app", "web")
EQUIVALENTS = ROOT / "tools" / "mutation-equivalents.txt"
# Files only the emscripten build compiles: the page's bindings, wherever they sit under web/.
EMSCRIPTEN_ONLY = ("*Bindings.cpp",)
# The page-test preset's Debug flags without -g: the same code, built and linked faster.
FLAGS = "-Og"

# ---------------------------------------------------------------------------------------------
# The mutants


@dataclass(frozen=True)
class Mutant:
    index: int
    file: str
    line: int  # 1-based
    operator: str
    original: str  # the whole line, without its newline
    mutated: str  # the whole line, without its newline ("" when the line is removed)

    @property
    def text(self) -> str:
        after = self.mutated.strip() if self.mutated.strip() else "(line removed)"
        return f"{self.original.strip()} -> {after}"

    @property
    def folder(self) -> str:
        return self.file.split("/", 1)[0]


def code_masks(lines: list[str]) -> list[str]:
    """Each line with its comments and the contents of its string and character literals blanked
    out (a literal keeps its quotes), so that the mutation operators see code alone."""
    masked = []
    in_block = False  # inside /* */
    raw_end = None  # inside a raw string literal: the text that ends it
    for line in lines:
        out = []
        i = 0
        n = len(line)
        while i < n:
            if raw_end is not None:
                end = line.find(raw_end, i)
                if end < 0:
                    out.append(" " * (n - i))
                    i = n
                    break
                out.append(" " * (end - i) + raw_end)
                i = end + len(raw_end)
                raw_end = None
                continue
            if in_block:
                end = line.find("*/", i)
                if end < 0:
                    out.append(" " * (n - i))
                    i = n
                    break
                out.append(" " * (end + 2 - i))
                i = end + 2
                in_block = False
                continue
            c = line[i]
            if line.startswith("//", i):
                out.append(" " * (n - i))
                break
            if line.startswith("/*", i):
                in_block = True
                out.append("  ")
                i += 2
                continue
            raw = re.match(r'(?:u8|u|U|L)?R"([^()\\\s]{0,16})\(', line[i:])
            if raw and (i == 0 or not (line[i - 1].isalnum() or line[i - 1] == "_")):
                raw_end = ")" + raw.group(1) + '"'
                out.append(raw.group(0))
                i += len(raw.group(0))
                continue
            if c in "\"'":
                # A digit separator (1'000) is no character literal.
                if c == "'" and i > 0 and line[i - 1].isalnum() and line[i + 1 : i + 2].isalnum():
                    out.append(c)
                    i += 1
                    continue
                j = i + 1
                while j < n and line[j] != c:
                    j += 2 if line[j] == "\\" else 1
                if j >= n:  # unterminated: the rest of the line is the literal's
                    out.append(c + " " * (n - i - 1))
                    break
                out.append(c + " " * (j - i - 1) + c)
                i = j + 1
                continue
            out.append(c)
            i += 1
        masked.append("".join(out))
    return masked


KEYWORDS_NOT_CALLS = {
    "return", "throw", "delete", "new", "case", "goto", "sizeof", "if", "while", "for", "switch",
    "static_assert", "using", "typedef", "co_return", "co_await", "co_yield", "alignof", "decltype",
    "catch", "else", "do", "default", "template", "typename", "operator",
}


def matching(code: str, start: int) -> int:
    """The index of the bracket that closes the one at start, or -1."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    opening = code[start]
    closing = pairs[opening]
    depth = 0
    for k in range(start, len(code)):
        if code[k] == opening:
            depth += 1
        elif code[k] == closing:
            depth -= 1
            if depth == 0:
                return k
    return -1


NAME = re.compile(r"~?[A-Za-z_]\w*(?:::~?[A-Za-z_]\w*)*")


def is_call_statement(code: str) -> bool:
    """code (stripped) is one whole statement that ends in a call: f(x); a.b(c)->d(e); and the
    like, whose removal leaves the rest of the function as it was."""
    if not code.endswith(";"):
        return False
    body = code[:-1]
    m = NAME.match(body)
    if not m or m.group(0).split("::")[0] in KEYWORDS_NOT_CALLS:
        return False
    k = m.end()
    last = "name"
    while k < len(body):
        if body[k] == "<" and last == "name":  # f<T>(...), but not std::unique_ptr<T> x = f();
            depth = 0
            for close in range(k, len(body)):
                depth += {"<": 1, ">": -1}.get(body[close], 0)
                if depth == 0:
                    break
            if depth != 0 or not body.startswith("(", close + 1):
                return False
            k = close + 1
            continue
        if body[k] in "([":
            end = matching(body, k)
            if end < 0:
                return False
            last = "call" if body[k] == "(" else "index"
            k = end + 1
            continue
        step = 1 if body.startswith(".", k) else 2 if body.startswith("->", k) else 0
        if not step:
            return False
        m = NAME.match(body, k + step)
        if not m:
            return False
        k = m.end()
        last = "name"
    return last == "call"


LVALUE = r"\*?[A-Za-z_]\w*(?:(?:\.|->|::)[A-Za-z_]\w*|\[[^\]]*\])*"
INCREMENT = re.compile(rf"^(?:(?:\+\+|--){LVALUE}|{LVALUE}(?:\+\+|--)|{LVALUE} [-+]= [^;]+);$")

# (class, regex on the masked code, what replaces the match)
OPERATORS = [
    ("relational", re.compile(r"(?<= )(<=|>=|==|!=|<|>)(?= )"),
     {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}),
    ("logical", re.compile(r"(?<= )(&&|\|\|)(?= )"), {"&&": "||", "||": "&&"}),
    ("negation", re.compile(r"(!)(?!=)"), {"!": ""}),
    ("boolean", re.compile(r"\b(true|false)\b"), {"true": "false", "false": "true"}),
    ("increment", re.compile(r"(?<![+-])(\+\+|--)(?![+-])"), {"++": "--", "--": "++"}),
    ("arithmetic", re.compile(r"(?<= )(\+=|-=|\+|-)(?= )"),
     {"+": "-", "-": "+", "+=": "-=", "-=": "+="}),
    ("literal", re.compile(r"(?<![\w.'])([01])(?![\w.'])"), {"0": "1", "1": "0"}),
]
CLASSES = [name for name, _, _ in OPERATORS] + ["return-default", "delete-statement"]


CODE_HEAD = re.compile(r"(\)|\bconst|\boverride|\bfinal|\bnoexcept|\bmutable|\belse|\bdo|\btry"
                       r"|->\s*[\w:<>&*, ]+)$")
TYPE_HEAD = re.compile(r"^(template\s*<.*>\s*)?(class|struct|union|enum|namespace|extern)\b")


def scopes(masked: list[str]) -> list[str]:
    """For each line, the kind of braces it starts in: "code" (a function's body or a block in
    one) or "other" (the file, a namespace, a class, an enum, an initializer)."""
    stack: list[tuple[str, str]] = []  # (kind, the statement's text before the brace)
    kinds = []
    pending = ""  # the statement's code so far
    for code in masked:
        kinds.append(stack[-1][0] if stack else "other")
        if code.lstrip().startswith("#"):
            continue
        for ch in code:
            if ch == "{":
                head = " ".join(pending.split())
                inside = stack[-1][0] if stack else "other"
                if TYPE_HEAD.match(head):
                    kind = "other"
                elif CODE_HEAD.search(head) and not head.endswith(("=", ",", "(")):
                    kind = "code"
                elif re.search(r"\)\s*:.*\}$", head):  # Foo() : a_{b} {
                    kind = "code"
                elif inside == "code" and (head == "" or head.endswith(":")):
                    kind = "code"  # a bare block, or a case's
                else:
                    kind = "other"
                stack.append((kind, head))
                pending = ""
            elif ch == "}":
                kind, head = stack.pop() if stack else ("other", "")
                # An initializer's braces leave the statement they stand in going on.
                initializer = kind == "other" and head and not TYPE_HEAD.match(head)
                pending = head + "{}" if initializer else ""
            elif ch == ";":
                pending = ""
            else:
                pending += ch
        pending += " "
    return kinds


def returned_values(code: str) -> list[tuple[int, int]]:
    """The spans of the values of the return statements that stand whole on this line."""
    spans = []
    for m in re.finditer(r"\breturn\s+", code):
        depth = 0
        for k in range(m.end(), len(code)):
            ch = code[k]
            if ch in "([{":
                depth += 1
            elif ch in ")]}":
                depth -= 1
                if depth < 0:
                    break
            elif ch == ";" and depth == 0:
                if k > m.end():
                    spans.append((m.end(), k))
                break
    return spans


def mutants_of(path: str, source: str, start_index: int = 0) -> list[Mutant]:
    lines = source.split("\n")
    masked = code_masks(lines)
    kinds = scopes(masked)
    result: list[Mutant] = []
    previous_code = ""
    for number, (line, code) in enumerate(zip(lines, masked), start=1):
        stripped = code.strip()
        if not stripped or line.lstrip().startswith("#"):
            continue
        previous, previous_code = previous_code, stripped
        if re.fullmatch(r"[{}()\[\];,\s]*", stripped):
            continue
        by_class: dict[str, list[str]] = {name: [] for name in CLASSES}
        for name, regex, table in OPERATORS:
            for m in regex.finditer(code):
                if name == "arithmetic":
                    # A string literal beside a + is a concatenation: its - would not build.
                    left = code[: m.start()].rstrip()[-1:]
                    right = code[m.end() :].lstrip()[:1]
                    if left in "\"'" and left or right in "\"'" and right:
                        continue
                if code[: m.start()].rstrip().endswith("operator"):
                    continue  # operator++() and the like: a declaration, not an expression
                if name == "literal" and (
                        re.search(r"\bvirtual\b.*=\s*$", code[: m.start()])
                        or kinds[number - 1] == "other" and re.search(
                            r"\)(\s*(const|noexcept|override|final))*\s*=\s*$", code[: m.start()])):
                    continue  # = 0 of a pure virtual function
                by_class[name].append(line[: m.start()] + table[m.group(1)] + line[m.end() :])
        for start, end in returned_values(code):
            # return false; return 0; return nullptr; return std::nullopt; are return {};
            # already, and return *this; hands out a reference that {} cannot be: none is made.
            if code[start:end].strip() not in ("{}", "false", "0", "0U", "0u", "nullptr",
                                               "std::nullopt", "*this"):
                by_class["return-default"].append(line[:start] + "{}" + line[end:])
        statement_start = previous == "" or previous.endswith((";", "{", "}")) or (
            re.search(r"\b(case\b.*|default|public|private|protected):$", previous))
        if (kinds[number - 1] == "code" and statement_start
                and (is_call_statement(stripped) or INCREMENT.match(stripped))):
            by_class["delete-statement"].append("")
        # Up to two, taken from different classes first, each class's in the order they stand.
        picked: list[tuple[str, str]] = []
        round_ = 0
        while len(picked) < 2 and any(len(v) > round_ for v in by_class.values()):
            for name in CLASSES:
                if len(picked) < 2 and len(by_class[name]) > round_:
                    candidate = by_class[name][round_]
                    if candidate != line and all(candidate != p for _, p in picked):
                        picked.append((name, candidate))
            round_ += 1
        for name, mutated in picked:
            result.append(Mutant(start_index + len(result), path, number, name, line, mutated))
    return result


def apply(source: str, mutant: Mutant) -> str:
    lines = source.split("\n")
    assert lines[mutant.line - 1] == mutant.original, f"{mutant.file}:{mutant.line} moved"
    lines[mutant.line - 1] = mutant.mutated
    return "\n".join(lines)


# ---------------------------------------------------------------------------------------------
# The files


def git_files(root: Path) -> list[str]:
    out = subprocess.run(
        ["git", "-C", str(root), "ls-files", "--cached", "--others", "--exclude-standard", "-z"],
        check=True, capture_output=True).stdout.decode()
    return sorted({f for f in out.split("\0") if f and (root / f).is_file()})


def product_files(all_files: list[str]) -> tuple[list[str], list[str]]:
    """The C++ files of the four folders, and those of them left out as emscripten's alone."""
    chosen, left_out = [], []
    for f in all_files:
        if f.split("/", 1)[0] not in FOLDERS or not f.endswith((".cpp", ".h")):
            continue
        if "/test/" in f or "/tests/" in f:
            continue
        if any(fnmatch.fnmatch(Path(f).name, p) for p in EMSCRIPTEN_ONLY):
            left_out.append(f)
        else:
            chosen.append(f)
    return chosen, left_out


def selected(path: str, patterns: list[str] | None) -> bool:
    if not patterns:
        return True
    for p in patterns:
        p = p.removeprefix("./")
        if p.endswith("/") and path.startswith(p):
            return True
        if fnmatch.fnmatch(path, p) or path == p or path.startswith(p.rstrip("/") + "/"):
            return True
    return False


# ---------------------------------------------------------------------------------------------
# Running


class Stop(Exception):
    pass


STOPPING = threading.Event()
RUNNING: set[subprocess.Popen] = set()
RUNNING_LOCK = threading.Lock()


def run(cmd: list[str], cwd: Path, timeout: float | None, env: dict | None = None
        ) -> tuple[int | None, str]:
    """Runs cmd in its own process group; (exit status or None on timeout, its output)."""
    if STOPPING.is_set():
        raise Stop()
    with tempfile.TemporaryFile() as log:
        proc = subprocess.Popen(cmd, cwd=cwd, stdout=log, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, start_new_session=True, env=env)
        with RUNNING_LOCK:
            RUNNING.add(proc)
        try:
            status = proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            kill_group(proc)
            proc.wait()
            status = None
        finally:
            with RUNNING_LOCK:
                RUNNING.discard(proc)
        log.seek(0)
        output = log.read().decode(errors="replace")
    if STOPPING.is_set():
        raise Stop()
    return status, output


def kill_group(proc: subprocess.Popen) -> None:
    try:
        os.killpg(proc.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def tail(text: str, lines: int = 30) -> str:
    return "\n".join(text.rstrip().split("\n")[-lines:])


@dataclass
class Worker:
    number: int
    tree: Path
    build_jobs: int
    generator: list[str]
    build: Path = field(init=False)
    gtest_binaries: list[str] = field(default_factory=list)
    gtest_environments: dict[str, dict[str, str]] = field(default_factory=dict)
    script_tests: list[str] = field(default_factory=list)
    dirty: str | None = None  # the file that holds a mutant now
    test_seconds: float = 0.0  # what the unmutated tree's tests took

    def __post_init__(self) -> None:
        self.build = self.tree / "build" / "page-test"

    def sync(self, snapshot: dict[str, bytes]) -> None:
        """Makes the copy hold exactly these files (path: contents); writes only those that
        differ, so the build after it compiles only what changed."""
        self.tree.mkdir(parents=True, exist_ok=True)
        wanted = set(snapshot)
        for f, data in snapshot.items():
            target = self.tree / f
            if target.is_file() and target.read_bytes() == data:
                continue
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(data)
        for path in sorted(self.tree.rglob("*"), reverse=True):
            rel = path.relative_to(self.tree).as_posix()
            if rel == "build" or rel.startswith("build/"):
                continue
            if path.is_file() and rel not in wanted:
                path.unlink()
            elif path.is_dir() and not any(path.iterdir()):
                path.rmdir()
        self.dirty = None

    def configure(self) -> tuple[bool, str]:
        cache = self.build / "CMakeCache.txt"
        if cache.exists() and "CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE" not in cache.read_text():
            shutil.rmtree(self.build)
        # Tests are listed when CTest runs, not at link time: a mutant that breaks the test binary's
        # start is then a failing test, not a failing build.
        status, out = run(["cmake", "--preset", "page-test", *self.generator,
                           f"-DCMAKE_CXX_FLAGS_DEBUG={FLAGS}",
                           "-DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST"],
                          self.tree, 600)
        return status == 0, out

    def make(self, timeout: float) -> tuple[bool, str]:
        status, out = run(["cmake", "--build", str(self.build), "-j", str(self.build_jobs)],
                          self.tree, timeout)
        return status == 0, out

    def find_tests(self) -> tuple[bool, str]:
        status, out = run(["ctest", "--show-only=json-v1"], self.build, 120)
        if status != 0:
            return False, out
        binaries, scripts = {}, []
        for test in json.loads(out[out.index("{"):])["tests"]:
            command = test.get("command", [])
            if any(a.startswith("--gtest_filter=") for a in command):
                # Each binary runs whole, with the environment its tests are given (the price
                # text's tests find their locales through LOCPATH), or a test that needs it skips.
                environment = binaries.setdefault(command[0], {})
                for prop in test.get("properties", []):
                    if prop.get("name") == "ENVIRONMENT":
                        environment.update(v.split("=", 1) for v in prop["value"] if "=" in v)
            else:
                scripts.append(test["name"])
        self.gtest_binaries = sorted(binaries)
        self.gtest_environments = binaries
        self.script_tests = scripts
        return bool(binaries), out

    def test(self, timeout: float, skip: re.Pattern | None) -> tuple[str, str]:
        """("pass" | "fail" | "timeout", what failed)."""
        deadline = time.monotonic() + timeout
        for binary in self.gtest_binaries:
            environment = {**os.environ, **self.gtest_environments[binary]}
            status, out = run([binary, "--gtest_brief=1"], self.build, deadline - time.monotonic(),
                              environment)
            if status is None:
                return "timeout", Path(binary).name
            if status != 0:
                failed = re.findall(r"^\[  FAILED  \] (\S+)", out, re.M)
                return "fail", Path(binary).name + ": " + (failed[0] if failed else f"status {status}")
        names = [t for t in self.script_tests if not (skip and skip.search(t))]
        if not names:
            return "pass", ""
        regex = "^(" + "|".join(re.escape(t) for t in names) + ")$"
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            return "timeout", "ctest"
        status, out = run(["ctest", "-R", regex, "-j", str(self.build_jobs),
                           "--timeout", str(int(max(remaining, 1))), "--output-on-failure"],
                          self.build, remaining + 5)
        if status is None:
            return "timeout", "ctest"
        if status != 0:
            failed = re.findall(r"^\s*\d+ - (\S+) \(", out, re.M)
            timeouts = re.findall(r"\*\*\*Timeout", out)
            kind = "timeout" if timeouts and len(timeouts) == len(failed) else "fail"
            return kind, "ctest: " + (", ".join(failed) if failed else f"status {status}")
        return "pass", ""

    def place(self, mutant: Mutant | None, originals: dict[str, str]) -> None:
        """Puts the mutant (or nothing) in the copy, giving back the file that held the last."""
        if self.dirty and (mutant is None or mutant.file != self.dirty):
            (self.tree / self.dirty).write_text(originals[self.dirty])
            self.dirty = None
        if mutant is not None:
            (self.tree / mutant.file).write_text(apply(originals[mutant.file], mutant))
            self.dirty = mutant.file


def baseline(worker: Worker, files: dict[str, bytes]) -> str | None:
    """Readies a worker's copy; None, or why the unmutated tree fails. Times its tests."""
    worker.sync(files)
    ok, out = worker.configure()
    if not ok:
        return f"worker {worker.number}: the unmutated tree does not configure:\n{tail(out)}"
    ok, out = worker.make(3600)
    if not ok:
        return f"worker {worker.number}: the unmutated tree does not build:\n{tail(out)}"
    ok, out = worker.find_tests()
    if not ok:
        return f"worker {worker.number}: CTest lists no GoogleTest binary:\n{tail(out)}"
    outcome, detail = worker.test(600, None)  # every test, the README's excerpts too
    begun = time.monotonic()
    if outcome == "pass":
        worker.test(600, None)  # timed the second time, with the files in the page cache
        worker.test_seconds = time.monotonic() - begun
    if outcome != "pass":
        return f"worker {worker.number}: the unmutated tree fails its tests ({outcome}): {detail}"
    return None


def load_equivalents(path: Path) -> list[dict]:
    entries = []
    if not path.exists():
        return entries
    for number, raw in enumerate(path.read_text().split("\n"), start=1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        m = re.match(r"^(\S+?):(\d+): (.*)$", line)
        if not m or " -> " not in m.group(3):
            print(f"{path.name}:{number}: not FILE:LINE: ORIGINAL -> MUTANT # reason; ignored",
                  file=sys.stderr)
            continue
        text, _, reason = m.group(3).rpartition(" # ")
        if not text:
            text, reason = m.group(3), ""
        entries.append({"file": m.group(1), "line": int(m.group(2)), "text": text.strip(),
                        "reason": reason.strip(), "entry": number, "used": False})
    return entries


def explain(mutant: Mutant, entries: list[dict]) -> dict | None:
    """The entry naming this survivor: by file, line and text; or, when the file's lines have
    moved, by file and text alone if exactly one entry has them."""
    exact = [e for e in entries
             if e["file"] == mutant.file and e["line"] == mutant.line and e["text"] == mutant.text]
    if exact:
        return exact[0]
    moved = [e for e in entries if e["file"] == mutant.file and e["text"] == mutant.text]
    return moved[0] if len(moved) == 1 else None


def main() -> int:
    cores = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count()
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--files", nargs="+", metavar="PATTERN",
                        help="only files matching these globs (web/*, model/Menu.h) or folders (web/)")
    parser.add_argument("--list", action="store_true", help="print the mutants and stop")
    parser.add_argument("-j", "--jobs", type=int, default=max(1, (cores or 2) // 2),
                        help="workers in parallel (default: cores / 2 = %(default)s)")
    parser.add_argument("--build-jobs", type=int, default=None,
                        help="compile jobs of each worker's build (default: cores / workers)")
    parser.add_argument("--work", type=Path, default=Path(tempfile.gettempdir()) / "menu-mutation",
                        help="scratch folder for the workers' copies (default: %(default)s)")
    parser.add_argument("--timeout", type=float, default=None,
                        help="seconds for one mutant's tests; a mutant that outlasts them is "
                             "killed (default: 20 times what the unmutated tree's tests take, "
                             "at least 10 and at most 60)")
    parser.add_argument("--build-timeout", type=float, default=900,
                        help="seconds for one mutant's build (default: %(default)s)")
    parser.add_argument("--skip-tests", default=r"^readme\.", metavar="REGEX",
                        help="CTest tests not run for mutants, as they check text rather than "
                             "behaviour (default: %(default)s; '' runs them all)")
    parser.add_argument("--report", type=Path, help="also write the results as JSON here")
    parser.add_argument("--equivalents", type=Path, default=EQUIVALENTS, help=argparse.SUPPRESS)
    parser.add_argument("-v", "--verbose", action="store_true", help="a line for each mutant")
    args = parser.parse_args()

    files = git_files(ROOT)
    candidates, left_out = product_files(files)
    chosen = [f for f in candidates if selected(f, args.files)]
    if not chosen:
        parser.error("no file to mutate matches " + " ".join(args.files or []))
    # The tree as it stands now, uncommitted changes included, is what every copy holds.
    snapshot = {f: (ROOT / f).read_bytes() for f in files}
    originals = {f: snapshot[f].decode() for f in chosen}
    mutants: list[Mutant] = []
    for f in chosen:
        mutants += mutants_of(f, originals[f], len(mutants))

    if args.list:
        for m in mutants:
            print(f"{m.file}:{m.line}: [{m.operator}] {m.text}")
        print(f"{len(mutants)} mutants in {len(chosen)} files"
              + (f"; left out as emscripten's alone: {', '.join(left_out)}" if left_out else ""))
        return 0

    workers_n = max(1, min(args.jobs, len(mutants)))
    build_jobs = args.build_jobs or max(1, (cores or 2) // workers_n)
    generator = ["-G", "Ninja"] if shutil.which("ninja") else []
    skip = re.compile(args.skip_tests) if args.skip_tests else None
    args.work.mkdir(parents=True, exist_ok=True)
    workers = [Worker(i, args.work / f"w{i}", build_jobs, generator) for i in range(workers_n)]
    started = time.monotonic()
    print(f"{len(mutants)} mutants in {len(chosen)} files; {workers_n} workers, {build_jobs} "
          f"build jobs each, in {args.work}", flush=True)

    def on_signal(signum, frame):  # noqa: ARG001
        STOPPING.set()
        with RUNNING_LOCK:
            for proc in list(RUNNING):
                kill_group(proc)

    signal.signal(signal.SIGINT, on_signal)
    signal.signal(signal.SIGTERM, on_signal)

    # Each copy built and tested as it is, in parallel.
    failures: list[str] = []
    threads = []
    for w in workers:
        def ready(w=w):
            try:
                why = baseline(w, snapshot)
            except Stop:
                why = "stopped"
            if why:
                failures.append(why)
        threads.append(threading.Thread(target=ready))
        threads[-1].start()
    for t in threads:
        t.join()
    if STOPPING.is_set():
        return 130
    if failures:
        print("\n".join(sorted(failures)), file=sys.stderr)
        return 1
    # The files the native build compiles: the .cpp files it names and the headers they include.
    compiled = native_sources(workers[0])
    if compiled is not None:
        dropped = [f for f in chosen if f not in compiled]
        if dropped:
            print("not compiled by the native build, so left out: " + ", ".join(dropped))
            mutants = [m for m in mutants if m.file not in dropped]
    if args.timeout is None:
        slowest = max(w.test_seconds for w in workers)
        args.timeout = round(min(60.0, max(10.0, 20 * slowest)))
    print(f"the unmutated tree builds and passes its tests in each copy "
          f"({time.monotonic() - started:.0f} s, tests {max(w.test_seconds for w in workers):.1f} "
          f"s); {len(mutants)} mutants to run, {args.timeout:.0f} s for each one's tests",
          flush=True)
    mutants_started = time.monotonic()

    todo: queue.Queue[Mutant] = queue.Queue()
    for m in mutants:
        todo.put(m)
    results: dict[int, dict] = {}
    lock = threading.Lock()
    last_note = [time.monotonic()]

    def note(m: Mutant, outcome: str, detail: str, seconds: float) -> None:
        with lock:
            results[m.index] = {"outcome": outcome, "detail": detail, "seconds": round(seconds, 1)}
            done = len(results)
            if args.verbose:
                print(f"[{done}/{len(mutants)}] {m.file}:{m.line}: {outcome} {m.text}", flush=True)
            elif time.monotonic() - last_note[0] > 30 or done == len(mutants):
                last_note[0] = time.monotonic()
                spent = time.monotonic() - started
                rate = (time.monotonic() - mutants_started) / done
                counts = {k: sum(r["outcome"] == k for r in results.values())
                          for k in ("killed", "survived", "no-build")}
                print(f"[{done}/{len(mutants)}] {spent / 60:.1f} min: {counts['killed']} killed, "
                      f"{counts['survived']} survived, {counts['no-build']} do not build; about "
                      f"{rate * (len(mutants) - done) / 60:.0f} min to go", flush=True)

    def work(w: Worker) -> None:
        try:
            while True:
                try:
                    m = todo.get_nowait()
                except queue.Empty:
                    break
                begun = time.monotonic()
                w.place(m, originals)
                ok, out = w.make(args.build_timeout)
                if not ok:
                    errors = [ln for ln in out.split("\n") if "error" in ln]
                    note(m, "no-build", (errors or [tail(out, 1)])[0][:300],
                         time.monotonic() - begun)
                    continue
                outcome, detail = w.test(args.timeout, skip)
                note(m, "survived" if outcome == "pass" else "killed",
                     detail if outcome in ("fail", "pass") else f"timeout {detail}",
                     time.monotonic() - begun)
            w.place(None, originals)
        except Stop:
            pass

    threads = [threading.Thread(target=work, args=(w,)) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if STOPPING.is_set():
        print("stopped", file=sys.stderr)
        return 130

    # Each copy, given back its files, must build and pass again: else a result above is suspect.
    broken = []
    for w in workers:
        w.place(None, originals)
    def recheck(w: Worker) -> None:
        ok, out = w.make(args.build_timeout)
        outcome = w.test(args.timeout * 5, skip)[0] if ok else "no-build"
        if outcome != "pass":
            broken.append(f"worker {w.number}: restored, its tree ends with {outcome}")
    threads = [threading.Thread(target=recheck, args=(w,)) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()

    wall = time.monotonic() - started
    entries = load_equivalents(args.equivalents)
    report = summarise(mutants, results, entries, chosen, wall, workers_n, args)
    print_summary(report)
    if args.report:
        args.report.write_text(json.dumps(report, indent=2) + "\n")
        print(f"report written to {args.report}")
    if broken:
        print("\n".join(broken), file=sys.stderr)
        return 3
    return 0


def native_sources(worker: Worker) -> set[str] | None:
    """Paths, relative to the tree, of the sources the native build compiles and the headers they
    include, from Ninja's record of them; None when the build is not Ninja's."""
    if not (worker.build / "build.ninja").exists():
        return None
    status, out = run(["ninja", "-C", str(worker.build), "-t", "deps"], worker.tree, 120)
    if status != 0:
        return None
    commands = json.loads((worker.build / "compile_commands.json").read_text())
    paths = [c["file"] for c in commands] + [ln.strip() for ln in out.split("\n")
                                              if ln.startswith("    ")]
    found = set()
    for p in paths:
        full = (worker.build / p).resolve() if not os.path.isabs(p) else Path(p).resolve()
        try:
            found.add(full.relative_to(worker.tree.resolve()).as_posix())
        except ValueError:
            pass
    return found


def summarise(mutants: list[Mutant], results: dict[int, dict], entries: list[dict],
              chosen: list[str], wall: float, workers: int, args) -> dict:
    folders = {}
    unexplained, explained = [], []
    listing = []
    for m in mutants:
        r = results[m.index]
        row = {**asdict(m), "text": m.text, **r}
        if r["outcome"] == "survived":
            entry = explain(m, entries)
            if entry:
                entry["used"] = True
                row["equivalent"] = entry["reason"]
                explained.append(row)
            else:
                unexplained.append(row)
        listing.append(row)
        f = folders.setdefault(m.folder, {"mutants": 0, "no_build": 0, "built": 0, "killed": 0,
                                          "survived": 0, "explained": 0, "unexplained": 0})
        f["mutants"] += 1
        if r["outcome"] == "no-build":
            f["no_build"] += 1
            continue
        f["built"] += 1
        f[r["outcome"]] += 1
        if r["outcome"] == "survived":
            f["explained" if "equivalent" in row else "unexplained"] += 1
    for f in folders.values():
        f["percent_killed"] = round(100 * f["killed"] / f["built"], 1) if f["built"] else None
    files_run = set(chosen)
    stale = [e for e in entries if not e["used"] and e["file"] in files_run]
    try:
        commit = subprocess.run(["git", "-C", str(ROOT), "rev-parse", "HEAD"], check=True,
                                capture_output=True, text=True).stdout.strip()
        dirty = bool(subprocess.run(["git", "-C", str(ROOT), "status", "--porcelain"],
                                    check=True, capture_output=True, text=True).stdout.strip())
    except subprocess.CalledProcessError:
        commit, dirty = None, None
    return {
        "commit": commit, "uncommitted_changes": dirty, "files": args.files or ["(all)"],
        "workers": workers, "timeout_seconds": args.timeout, "wall_seconds": round(wall),
        "folders": {k: folders[k] for k in FOLDERS if k in folders},
        "unexplained": [{k: r[k] for k in ("file", "line", "operator", "original", "mutated",
                                            "text")} for r in unexplained],
        "explained": [{k: r[k] for k in ("file", "line", "text", "equivalent")} for r in explained],
        "stale_equivalents": [{k: e[k] for k in ("file", "line", "text", "reason")} for e in stale],
        "mutants": listing,
    }


def print_summary(report: dict) -> None:
    print()
    print(f"{'folder':<8} {'mutants':>7} {'no build':>8} {'built':>6} {'killed':>6} "
          f"{'survived':>8} {'killed %':>8} {'unexplained':>11}")
    total = {"mutants": 0, "no_build": 0, "built": 0, "killed": 0, "survived": 0, "unexplained": 0}
    for name, f in report["folders"].items():
        for k in total:
            total[k] += f[k]
        pct = "-" if f["percent_killed"] is None else f"{f['percent_killed']:.1f}"
        print(f"{name + '/':<8} {f['mutants']:>7} {f['no_build']:>8} {f['built']:>6} "
              f"{f['killed']:>6} {f['survived']:>8} {pct:>8} {f['unexplained']:>11}")
    if len(report["folders"]) > 1:
        pct = f"{100 * total['killed'] / total['built']:.1f}" if total["built"] else "-"
        print(f"{'all':<8} {total['mutants']:>7} {total['no_build']:>8} {total['built']:>6} "
              f"{total['killed']:>6} {total['survived']:>8} {pct:>8} {total['unexplained']:>11}")
    print(f"wall time {report['wall_seconds'] / 60:.1f} min with {report['workers']} workers")
    if report["explained"]:
        print(f"\n{len(report['explained'])} survivors named in tools/mutation-equivalents.txt")
    if report["unexplained"]:
        print(f"\nunexplained survivors ({len(report['unexplained'])}):")
        for r in report["unexplained"]:
            print(f"{r['file']}:{r['line']}: {r['text']}")
    if report["stale_equivalents"]:
        print("\nentries of tools/mutation-equivalents.txt that named no survivor this time:")
        for e in report["stale_equivalents"]:
            print(f"{e['file']}:{e['line']}: {e['text']}")


if __name__ == "__main__":
    sys.exit(main())
