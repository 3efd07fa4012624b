#!/usr/bin/python3
# import_speed.py: how long the photo import takes a photo, against ImageMagick making a
# 256-colour picture of the same photo, both on one core, side by side in one run.
#
# For each of the six photos bench/import_quality.py uses, tangloo-import and
# `convert PHOTO -resize 320x200! -dither FloydSteinberg -colors 256 OUT.gif` (with
# ImageMagick held to one thread) run in turn, RUNS times each (default 7), and the
# CPU time (user + system) and the wall time of each run are taken; the medians count.
# The last line is the ratio of the sums of the medians over all photos.
#
# Usage: bench/import_speed.py [BUILD_DIR] [RUNS]   (default build/default, 7)
# Needs: scripts/install-deps.sh --bench (python3-skimage for the photos, imagemagick).
import os
import statistics
import subprocess
import sys
import tempfile
import time

PHOTO_DIR = "/usr/lib/python3/dist-packages/skimage/data"
PHOTOS = ["astronaut.png", "chelsea.png", "coffee.png", "hubble_deep_field.jpg", "retina.jpg", "rocket.jpg"]


def timed(command, env=None):
    """CPU seconds (user + system) and wall seconds of one run of `command`."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        raise SystemExit(f"import_speed: {command[0]} failed ({child.returncode})")
    return usage.ru_utime + usage.ru_stime, wall


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/default"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    importer = os.path.join(build, "tangloo-import")
    one_thread = dict(os.environ, MAGICK_THREAD_LIMIT="1", OMP_NUM_THREADS="1")
    totals = {"ours": [0.0, 0.0], "magick": [0.0, 0.0]}
    print(f"{'photo':20}{'tangloo-import':>26}{'ImageMagick':>26}{'ratio':>8}")
    with tempfile.TemporaryDirectory() as work:
        for photo in PHOTOS:
            source = os.path.join(PHOTO_DIR, photo)
            samples = {"ours": [], "magick": []}
            for run in range(runs):
                game = os.path.join(work, f"game{run}")
                os.makedirs(game, exist_ok=True)
                samples["ours"].append(timed([importer, "--dir", game, source], one_thread))
                samples["magick"].append(timed(["convert", source, "-resize", "320x200!", "-dither", "FloydSteinberg",
                                                "-colors", "256", os.path.join(work, "magick.gif")], one_thread))
                subprocess.run(["rm", "-rf", game], check=True)
            medians = {}
            for who, taken in samples.items():
                medians[who] = (statistics.median(t[0] for t in taken), statistics.median(t[1] for t in taken))
                totals[who][0] += medians[who][0]
                totals[who][1] += medians[who][1]
            cells = "".join(f"{m[0] * 1000:>12.0f} ms cpu {m[1] * 1000:>4.0f} wall" for m in medians.values())
            print(f"{os.path.splitext(photo)[0]:20}{cells}{medians['ours'][0] / medians['magick'][0]:>8.2f}")
    cells = "".join(f"{t[0] * 1000:>12.0f} ms cpu {t[1] * 1000:>4.0f} wall" for t in totals.values())
    print(f"{'sum':20}{cells}{totals['ours'][0] / totals['magick'][0]:>8.2f}")
    print(f"(medians of {runs} runs; ratio: tangloo-import's CPU time over ImageMagick's)")


if __name__ == "__main__":
    main()
