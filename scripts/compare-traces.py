#!/usr/bin/env python3
"""Proves that a change leaves the game's behaviour alone.

Builds an earlier commit in a git worktree of its own, lists every order of
pulls that `pinfold verify` plays in the current tree (with the game times of
the pulls), replays each order with `pinfold run` on both builds and compares
the two traces byte for byte.

    scripts/compare-traces.py [--base REV] [--pack heroes] [--jobs 6]

The earlier commit defaults to where this branch left main. Its worktree and
build are kept in build-compare/ and reused by later calls. Exits 1 when any
trace differs (the first differing line of each is shown), 2 on a failed build.
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
SPARE = 3.0  # seconds played after the verify run's own end


def git(*args, cwd=ROOT):
    return subprocess.run(["git", *args], cwd=cwd, check=True, capture_output=True, text=True).stdout.strip()


def quietly(args):
    """Runs a build step, showing its output only when it fails."""
    r = subprocess.run(args, capture_output=True, text=True)
    if r.returncode != 0:
        sys.stderr.write(r.stdout + r.stderr)
        raise subprocess.CalledProcessError(r.returncode, args)


def build(source, build_dir, jobs):
    """Configures and builds the game binary of one tree; returns its path."""
    if not (build_dir / "build.ninja").exists():
        quietly(["cmake", "-S", source, "-B", build_dir, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"])
    quietly(["cmake", "--build", build_dir, "-j", str(jobs), "--target", "pinfold"])
    return build_dir / "pinfold"


def base_tree(rev, jobs):
    """The earlier commit checked out in its own worktree and built."""
    place = ROOT / "build-compare"
    tree = place / "tree"
    if tree.exists():
        subprocess.run(["git", "checkout", "--quiet", "--detach", rev], cwd=tree, check=True)
    else:
        place.mkdir(exist_ok=True)
        git("worktree", "add", "--detach", str(tree), rev)
    return build(tree, place / "build", jobs)


def orders(binary, pack, folder):
    """Every order verify plays, as it recorded them."""
    out = subprocess.run([binary, "verify", "--pack", pack, "--orders", folder], capture_output=True, text=True)
    if out.returncode not in (0, 1):
        sys.exit("verify failed:\n" + out.stdout + out.stderr)
    found = []
    for f in sorted(pathlib.Path(folder).glob("*.jsonl")):
        found += [json.loads(line) for line in f.read_text().splitlines() if line]
    return found


def run_args(o):
    args = ["run", "--pack", o["pack"], "--level", str(o["level"]), "--seconds", repr(o["time"] + SPARE)]
    for name, at in zip(o["order"], o["at"]):
        args += ["--tap", f"{name}@{at!r}"]
    return args


def first_difference(a, b):
    la, lb = a.splitlines(), b.splitlines()
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            return f"line {i + 1}:\n    before: {x}\n    after:  {y}"
    return f"the traces have {len(la)} and {len(lb)} lines"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--base", help="the earlier commit (default: the merge base with main)")
    ap.add_argument("--pack", default="heroes")
    ap.add_argument("--jobs", type=int, default=6, help="build and run jobs at once")
    opt = ap.parse_args()
    rev = git("rev-parse", opt.base or git("merge-base", "HEAD", "main"))
    os.environ.update(SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")

    try:
        before = base_tree(rev, opt.jobs)
        after = build(ROOT, ROOT / "build", opt.jobs)
    except subprocess.CalledProcessError as e:
        print(f"build failed: {e}", file=sys.stderr)
        return 2

    work = pathlib.Path(tempfile.mkdtemp(prefix="pinfold-compare-"))
    try:
        played = orders(after, opt.pack, work)

        def compare(o):
            args = run_args(o)
            traces = []
            for binary in (before, after):
                r = subprocess.run([binary, *args, "--trace", "-"], capture_output=True)
                if r.returncode != 0:
                    return args, f"{binary} exited {r.returncode}: {r.stderr.decode().strip()}"
                traces.append(r.stdout)
            if traces[0] == traces[1]:
                return args, None
            return args, first_difference(traces[0].decode(), traces[1].decode())

        with concurrent.futures.ThreadPoolExecutor(max_workers=opt.jobs) as pool:
            results = list(pool.map(compare, played))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    differ = [(a, d) for a, d in results if d]
    for args, what in differ:
        print("pinfold " + " ".join(args) + "\n  " + what)
    levels = len({(o["pack"], o["level"]) for o in played})
    print(f"{len(results)} traces of {levels} {opt.pack} levels compared against {rev[:10]}: "
          f"{len(results) - len(differ)} byte-identical, {len(differ)} different")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
