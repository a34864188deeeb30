"""The shape check finds what it is for: it runs on a copy of the tree's CMake lists and
sources with one fault planted at a time, and must name each fault, and pass the clean copy.
Usage: check_core_test.py SOURCE_DIR"""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# The folders the check knows, as it lists them itself.
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
import check_core  # noqa: E402

FOLDERS = list(check_core.LAYERS)

# (file, text put first in it, what the finding must say)
FAULTS = [
    ("game/Dog.cpp", '#include "app/GameDriver.h"\n', "game/ includes app/GameDriver.h"),
    ("display/MainWindow.cpp", '#include "game/GameWorld.h"\n', "display/ includes game/"),
    ("gfx/Surface.cpp", "#include <sys/utsname.h>\n", "<sys/utsname.h>"),
    ("game/Dog.h", "#include <AL/al.h>\n", "<AL/al.h>"),
    ("game/Dog.h", "#include <QString>\n", "<QString>"),
    ("app/HeadlessRun.cpp", 'static void f() { asm volatile("" ::: "memory"); }\n',
     "compiler extension"),
    ("gfx/Blitter.cpp", "#if defined(__GNUC__)\n#else\nusing V = int __attribute__((mode(SI)));\n#endif\n",
     "compiler extension"),
]


def copy_tree(source, target):
    for folder in FOLDERS:
        if (source / folder).is_dir():
            shutil.copytree(source / folder, target / folder,
                            ignore=shutil.ignore_patterns("build"))
    (target / "tools").mkdir()
    shutil.copy(source / "tools" / "check_core.py", target / "tools")


def run(tree):
    result = subprocess.run([sys.executable, str(tree / "tools" / "check_core.py")],
                            capture_output=True, text=True)
    return result.returncode, result.stdout


def main():
    source = Path(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        clean = Path(folder) / "clean"
        copy_tree(source, clean)
        code, out = run(clean)
        assert code == 0, "the clean tree fails:\n" + out
        for index, (name, text, finding) in enumerate(FAULTS):
            tree = Path(folder) / f"fault{index}"
            copy_tree(source, tree)
            path = tree / name
            path.write_text(text + path.read_text())
            code, out = run(tree)
            assert code == 1 and finding in out, f"{name}: expected {finding!r}, got:\n{out}"
    print(f"check_core_test: the clean tree passes, all {len(FAULTS)} planted faults are found")


if __name__ == "__main__":
    main()
