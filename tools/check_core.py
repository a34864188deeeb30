#!/usr/bin/env python3
"""Holds the shape of the code: the folders include one another in one direction only, the
platform-free core includes nothing but the C++ standard library, and a compiler extension
in the core sits behind a preprocessor test for the compiler that has it.

The core files are those that the CMake lists of each folder name for the core target.
Exits 1 with one line per finding, 0 when there is none."""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Each folder and the folders it may include from, lowest first.
LAYERS = {
    "base": {"base"},
    "devices": {"base", "devices"},
    "gfx": {"base", "gfx"},
    "sound": {"base", "gfx", "sound"},
    "display": {"base", "gfx", "display"},
    "online": {"base", "online"},
    "game": {"base", "devices", "gfx", "sound", "display", "game"},
    "app": {"base", "devices", "gfx", "sound", "display", "online", "game", "app"},
    # The score service shares the form's reading with the game, and nothing else.
    "server": {"base", "online", "server"},
}

STANDARD_HEADERS = set("""
algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes
climits cmath compare concepts condition_variable cstddef cstdint cstdio cstdlib cstring
ctime cwchar deque exception filesystem format fstream functional initializer_list iomanip
ios iosfwd iostream istream iterator limits list map memory mutex new numbers numeric
optional ostream queue random ranges ratio set source_location span sstream stack
stdexcept string string_view system_error thread tuple type_traits typeinfo unordered_map
unordered_set utility variant vector version
""".split())

# Spellings that only some compilers understand.
EXTENSION = re.compile(r"\b(asm|__asm__|__attribute__|__builtin_\w+|__declspec|__typeof__|"
                       r"typeof|__int128|__restrict__|__extension__)\b|#\s*pragma\s+(GCC|clang)")
COMPILER_TEST = re.compile(r"__GNUC__|__clang__|_MSC_VER")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def core_files():
    files = []
    for cmake in sorted(ROOT.glob("*/CMakeLists.txt")):
        text = cmake.read_text()
        for block in re.findall(r"target_sources\(core PRIVATE(.*?)\)", text, re.S):
            for name in block.split():
                files.append(cmake.parent / name)
    return files


def project_files():
    for folder in LAYERS:
        for path in sorted((ROOT / folder).glob("*")):
            if path.suffix in (".cpp", ".h"):
                yield path


def check_layers(path, findings):
    folder = path.relative_to(ROOT).parts[0]
    for number, line in enumerate(path.read_text().splitlines(), 1):
        match = INCLUDE.match(line)
        if match and match.group(1) == '"' and "/" in match.group(2):
            target = match.group(2).split("/")[0]
            if target in LAYERS and target not in LAYERS[folder]:
                findings.append(f"{path.relative_to(ROOT)}:{number}: {folder}/ includes "
                                f"{match.group(2)} from {target}/, a folder above it")


def check_core(path, findings):
    name = path.relative_to(ROOT)
    guards = []  # one entry per open #if: whether it tests for a compiler
    for number, line in enumerate(path.read_text().splitlines(), 1):
        stripped = line.strip()
        directive = re.match(r"#\s*(if|ifdef|ifndef|elif|else|endif)\b", stripped)
        if directive:
            kind = directive.group(1)
            if kind in ("if", "ifdef", "ifndef"):
                guards.append(bool(COMPILER_TEST.search(stripped)))
            elif kind == "elif" and guards:
                guards[-1] = bool(COMPILER_TEST.search(stripped))
            elif kind == "else" and guards:
                # The other branch of a compiler test is the plain one.
                guards[-1] = False
            elif kind == "endif" and guards:
                guards.pop()
            continue
        match = INCLUDE.match(line)
        if match:
            header = match.group(2)
            if match.group(1) == "<" and header not in STANDARD_HEADERS:
                findings.append(f"{name}:{number}: the core includes <{header}>, which is not "
                                f"a C++ standard library header")
            continue
        code = re.sub(r"//.*", "", line)
        code = re.sub(r'"(\\.|[^"\\])*"', '""', code)
        if EXTENSION.search(code) and not any(guards):
            findings.append(f"{name}:{number}: a compiler extension outside a test for the "
                            f"compiler: {stripped}")


def main():
    findings = []
    for path in project_files():
        check_layers(path, findings)
    for path in core_files():
        check_core(path, findings)
    for finding in findings:
        print(finding)
    if findings:
        print(f"check_core: {len(findings)} finding(s)")
        return 1
    print(f"check_core: {len(core_files())} core files, every include runs downwards")
    return 0


if __name__ == "__main__":
    sys.exit(main())
