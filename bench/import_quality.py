#!/usr/bin/python3
# import_quality.py: how close the import's 256-colour pictures come to the photo, against
# ImageMagick's and netpbm's quantisers given the very same resized true-colour picture.
#
# For each photo, tangloo-import writes its GIF and the 320 x 200 true-colour picture it
# quantised (--resized-png); ImageMagick (-dither FloydSteinberg -colors 256) and netpbm
# (pnmquant 256, with and without -floyd) quantise that same PNG. Each result and the
# true-colour picture are blurred with a Gaussian of sigma 1 (as an eye blends dither),
# then compared: RMSE in 8-bit sRGB steps (lower is better) and SSIM (higher is better).
#
# Usage: bench/import_quality.py [BUILD_DIR]   (default build/default)
# Needs: scripts/install-deps.sh --bench (python3-skimage, python3-scipy, imagemagick,
# netpbm) and Pillow (python3-pil).
#
# The photos are those Debian's python3-skimage installs, each free to use and ship:
#   astronaut.png          NASA, public domain
#   chelsea.png            Stefan van der Walt, CC0
#   coffee.png             Rachel Michetti, CC0
#   hubble_deep_field.jpg  NASA/HubbleSite, public domain
#   retina.jpg             Mikael Haggstrom, CC0 (Wikimedia Commons)
#   rocket.jpg             SpaceX, public domain
# (sources and licences as skimage/data/_fetchers.py states them)
import os
import subprocess
import sys
import tempfile

import numpy as np
from PIL import Image
from scipy.ndimage import gaussian_filter
from skimage.metrics import structural_similarity

PHOTO_DIR = "/usr/lib/python3/dist-packages/skimage/data"
PHOTOS = ["astronaut.png", "chelsea.png", "coffee.png", "hubble_deep_field.jpg", "retina.jpg", "rocket.jpg"]


def rgb(path):
    return np.asarray(Image.open(path).convert("RGB"), dtype=np.float64)


def blurred(image):
    return np.stack([gaussian_filter(image[:, :, c], sigma=1, mode="nearest") for c in range(3)], axis=2)


def scores(result, reference):
    a, b = blurred(result), blurred(reference)
    rmse = float(np.sqrt(np.mean((a - b) ** 2)))
    ssim = float(structural_similarity(a, b, channel_axis=2, data_range=255))
    return rmse, ssim


def run(command, **kw):
    subprocess.run(command, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/default"
    importer = os.path.join(build, "tangloo-import")
    methods = ["tangloo-import", "ImageMagick -colors 256 FS", "pnmquant 256", "pnmquant -floyd 256"]
    totals = {m: [0.0, 0.0] for m in methods}
    with tempfile.TemporaryDirectory() as work:
        os.makedirs(os.path.join(work, "game"))
        print(f"{'photo':24}" + "".join(f"{m:>30}" for m in methods))
        for photo in PHOTOS:
            stem = os.path.splitext(photo)[0]
            resized = os.path.join(work, stem + ".png")
            out = subprocess.run([importer, "--dir", os.path.join(work, "game"), "--resized-png", resized,
                                  os.path.join(PHOTO_DIR, photo)], check=True, stdout=subprocess.PIPE, text=True).stdout
            ours = out.strip().split(" as ")[-1]
            magick = os.path.join(work, stem + "_magick.png")
            run(["convert", resized, "-dither", "FloydSteinberg", "-colors", "256", "PNG8:" + magick])
            results = {"tangloo-import": ours, "ImageMagick -colors 256 FS": magick}
            for name, flags in (("pnmquant 256", []), ("pnmquant -floyd 256", ["-floyd"])):
                target = os.path.join(work, stem + ("_fs" if flags else "") + "_pnmquant.ppm")
                with open(target, "wb") as sink:
                    subprocess.run(f"pngtopnm '{resized}' | pnmquant {' '.join(flags)} 256", shell=True, check=True,
                                   stdout=sink, stderr=subprocess.DEVNULL)
                results[name] = target
            reference = rgb(resized)
            line = f"{stem:24}"
            for m in methods:
                result = rgb(results[m])
                assert len(np.unique(result.reshape(-1, 3), axis=0)) <= 256, m
                rmse, ssim = scores(result, reference)
                totals[m][0] += rmse
                totals[m][1] += ssim
                line += f"{rmse:>19.3f} / {ssim:.4f}"
            print(line)
        print(f"{'mean':24}" + "".join(f"{totals[m][0] / len(PHOTOS):>19.3f} / {totals[m][1] / len(PHOTOS):.4f}"
                                       for m in methods))
        print("(each cell: RMSE after a Gaussian blur of sigma 1, in 8-bit steps / SSIM of the blurred pictures)")


if __name__ == "__main__":
    main()
