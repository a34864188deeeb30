#!/usr/bin/env python3
"""The window's cost against a minimal Qt program of the same kind, run in turns.

Runs the game (a key script in the window, no sound) and bench/MinimalQtWindow.cpp, one
after the other, for a few rounds, and reports the medians: processor time per frame put
on screen and in per cent of one core at scales 1 and 3, the peak resident size at scale 1
and the time from start to the first frame painted. A start is one sample against a lot of
noise, so the start-up figure has short runs of its own, many and in turns. Uses the X
display of DISPLAY (run it under xvfb-run) or else Qt's offscreen platform. Reports the
goals; it never fails on them.

    window_bench.py GAME MINIMAL [--seconds S] [--rounds N] [--starts N] [--xvfb]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

WARM_UP_S = 2  # FrameStats counts the steady state from two seconds after the first frame
TICKS_PER_S = 25


def read_stats(path):
    figures = {}
    with open(path) as f:
        for line in f:
            key, value = line.split()
            figures[key] = int(value)
    return figures


def key_script(seconds, playing):
    ticks = (seconds + WARM_UP_S + 1) * TICKS_PER_S
    lines = ["varnesk-keys 1", "clock 5000"]
    if playing:
        # Space starts a game at once; a hop now and then keeps the person moving.
        lines += ["3 S", "4 -"]
        for tick in range(40, ticks, 50):
            lines += [f"{tick} L", f"{tick + 1} -", f"{tick + 25} R", f"{tick + 26} -"]
    lines.append(f"end {ticks}")
    return "\n".join(lines) + "\n"


def run_with_stats(command, work, env):
    """Runs a program with --frame-stats: its figures, its resource use and when it started."""
    stats = os.path.join(work, "stats.txt")
    if os.path.exists(stats):
        os.remove(stats)
    start = time.monotonic_ns()
    process = subprocess.Popen(command + ["--frame-stats", stats], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    returncode = os.waitstatus_to_exitcode(status)
    errors = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    if returncode != 0 or not os.path.exists(stats):
        raise RuntimeError(f"{command[0]} failed ({returncode}): {errors.strip()}")
    return read_stats(stats), usage, start


def run(command, work, env):
    s, usage, _ = run_with_stats(command, work, env)
    frames = s["end_frames"] - s["warm_frames"]
    cpu_us = s["end_cpu_us"] - s["warm_cpu_us"]
    wall_ns = s["end_time_ns"] - s["warm_time_ns"]
    if s["warm_frames"] == 0 or frames <= 0:
        raise RuntimeError(f"{command[0]} showed too few frames to measure")
    return {
        "cpu_per_frame_us": cpu_us / frames,
        "core_percent": 100.0 * cpu_us * 1000 / wall_ns,
        "fps": frames * 1e9 / wall_ns,
        "rss_mib": usage.ru_maxrss / 1024.0,
    }


def first_frame_ms(command, work, env):
    """Milliseconds from starting the program to its first frame painted."""
    s, _, start = run_with_stats(command, work, env)
    if s["first_frame_ns"] < 0:
        raise RuntimeError(f"{command[0]} painted no frame")
    return (s["first_frame_ns"] - start) / 1e6


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("minimal")
    parser.add_argument("--seconds", type=int, default=8, help="measured seconds per run")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--starts", type=int, default=25,
                        help="short runs of each program for the start-up figure")
    parser.add_argument("--xvfb", action="store_true",
                        help="without a DISPLAY, run under a virtual X server of its own")
    args = parser.parse_args()
    if args.xvfb and not os.environ.get("DISPLAY") and shutil.which("xvfb-run"):
        # Big enough for the window at scale 3; -a picks a free display number. -noreset: a
        # desktop's X server goes on between programs, where a virtual one left alone resets
        # as each run ends and holds the next one's connection up by tens of milliseconds.
        command = [a for a in sys.argv if a != "--xvfb"]
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-noreset -screen 0 1600x1400x24",
                               sys.executable] + command)

    work = tempfile.mkdtemp(prefix="window-bench.")
    try:
        home = os.path.join(work, "home")
        runtime = os.path.join(work, "run")
        os.makedirs(os.path.join(home, ".config"))
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_RUNTIME_DIR=runtime, ALSOFT_DRIVERS="null")
        if env.get("DISPLAY"):
            platform = "X display " + env["DISPLAY"]
            env.pop("QT_QPA_PLATFORM", None)
        else:
            platform = "Qt offscreen platform"
            env["QT_QPA_PLATFORM"] = "offscreen"
        scripts = {}
        for name, playing in (("title", False), ("playing", True)):
            scripts[name] = os.path.join(work, name + ".keys")
            with open(scripts[name], "w") as f:
                f.write(key_script(args.seconds, playing))
        scripts["start"] = os.path.join(work, "start.keys")
        with open(scripts["start"], "w") as f:
            f.write(f"varnesk-keys 1\nclock 5000\nend {TICKS_PER_S // 2}\n")

        cases = [("minimal", 1, None), ("game", 1, "title"), ("game", 1, "playing"),
                 ("minimal", 3, None), ("game", 3, "title")]
        results = {case: [] for case in cases}
        for _ in range(args.rounds):
            for case in cases:
                program, scale, script = case
                if program == "minimal":
                    command = [args.minimal, "--scale", str(scale), "--seconds",
                               str(args.seconds + WARM_UP_S + 1)]
                else:
                    command = [args.game, "--nosound", "--scale", str(scale),
                               "--playdemo", scripts[script]]
                results[case].append(run(command, work, env))
        starts = {"game": [], "minimal": []}
        start_commands = {
            "game": [args.game, "--nosound", "--scale", "1", "--playdemo", scripts["start"]],
            "minimal": [args.minimal, "--scale", "1", "--seconds", "1"],
        }
        for turn in range(args.starts):
            # Each pair starts with the other program in turn, so neither always follows the
            # other's exit.
            for program in ("game", "minimal") if turn % 2 == 0 else ("minimal", "game"):
                starts[program].append(first_frame_ms(start_commands[program], work, env))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    def median(case, figure):
        return statistics.median(r[figure] for r in results[case])

    print(f"window benchmark on the {platform}: {args.rounds} rounds of {args.seconds} s "
          f"after {WARM_UP_S} s of warm-up, medians, game and minimal Qt program in turns")
    print(f"{'':24}{'game':>12}{'minimal':>12}{'ratio':>8}   goal")
    verdicts = []

    def line(label, game, minimal, unit, goal_text, met):
        ratio = f"{game / minimal:8.2f}" if minimal else f"{'':8}"
        verdict = "" if met is None else ("met" if met else "NOT met")
        print(f"{label:24}{game:10.2f}{unit:2}{minimal:10.2f}{unit:2}{ratio}   "
              f"{goal_text} {verdict}".rstrip())
        if met is not None:
            verdicts.append(met)

    for scale, script, goal in ((1, "title", 0.7), (1, "playing", None), (3, "title", 0.5)):
        game, minimal = ("game", scale, script), ("minimal", scale, None)
        g, m = median(game, "cpu_per_frame_us"), median(minimal, "cpu_per_frame_us")
        line(f"scale {scale} {script} us/frame", g, m, "",
             f"<= {goal} of minimal" if goal else "", g <= goal * m if goal else None)
        gc, mc = median(game, "core_percent"), median(minimal, "core_percent")
        line(f"scale {scale} {script} % core", gc, mc, "%",
             "<= 2 % of a core" if (scale, script) == (1, "title") else "",
             gc <= 2.0 if (scale, script) == (1, "title") else None)
        line(f"scale {scale} {script} frames/s", median(game, "fps"), median(minimal, "fps"),
             "", "", None)
    g, m = median(("game", 1, "title"), "rss_mib"), median(("minimal", 1, None), "rss_mib")
    line("peak RSS scale 1 (MiB)", g, m, "", "<= 40 MiB", g <= 40.0)
    g3, m3 = median(("game", 3, "title"), "rss_mib"), median(("minimal", 3, None), "rss_mib")
    line("peak RSS scale 3 (MiB)", g3, m3, "", "", None)
    g, m = statistics.median(starts["game"]), statistics.median(starts["minimal"])
    line("start to 1st frame (ms)", g, m, "", f"<= minimal ({args.starts} starts each)", g <= m)
    # The starts ran in turns, so each game start has a minimal one beside it; the spread of
    # their differences says how far the verdict above stands from the noise.
    differences = [a - b for a, b in zip(starts["game"], starts["minimal"])]
    if len(differences) >= 4:
        low, middle, high = statistics.quantiles(differences, n=4)
        print(f"{'  game minus minimal':24}{middle:+10.2f}    quartiles {low:+.2f} and {high:+.2f} ms")
    print(f"window benchmark: {sum(verdicts)} of {len(verdicts)} goals met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
