"""Particle definitions (engine particle property lists) and their pictures.

Usage: gen_particles.py RESOURCES_DIR   -> RESOURCES_DIR/ipadhd/particle/*.plist, *.png
The emission rate is maxParticles / particleLifespan, so a burst of N particles emitted over D
seconds needs a pool of N x lifespan / D.
"""

import math
import os
import sys
from concurrent.futures import ThreadPoolExecutor

import art_fx as F
from atlas import save_png
from svgkit import rasterise

ADD = (770, 1)       # source alpha, one: glows
NORMAL = (770, 771)  # source alpha, one minus source alpha: solid bits

PICTURES = {
    "crush_gem.png": F.spark_svg(40),
    "burst_collect.png": F.glow_star_svg(48),
    "burst_egg.png": F.shard_svg("#fffaf0", "#b89a6a", 32, 0),
    "crush_cookie.png": F.crumb_svg("#c98a45", "#5e3210", 28),
    "shard_iron.png": F.shard_svg("#c9d1de", "#3a4150", 30, 1),
    "splinter_wood.png": F.splinter_svg(40),
    "shard_egg.png": F.shard_svg("#fffaf0", "#b89a6a", 28, 2),
    "crumb_icing.png": F.crumb_svg("#ffffff", "#9a6a80", 26),
    "star_glow.png": F.glow_star_svg(56),
}


def burst(texture, count, duration, life, blend, **keys):
    """A definition with sensible defaults; `keys` override emitter keys of docs/formats.md."""
    d = {
        "textureFileName": texture,
        "maxParticles": int(math.ceil(count * life / duration)),
        "duration": duration,
        "emitterType": 0,
        "particleLifespan": life,
        "particleLifespanVariance": life * 0.25,
        "angle": 90.0, "angleVariance": 180.0,
        "speed": 250.0, "speedVariance": 80.0,
        "sourcePositionVariancex": 10.0, "sourcePositionVariancey": 10.0,
        "gravityx": 0.0, "gravityy": 0.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "startParticleSize": 30.0, "startParticleSizeVariance": 8.0,
        "finishParticleSize": 8.0, "finishParticleSizeVariance": 2.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "blendFuncSource": blend[0], "blendFuncDestination": blend[1],
    }
    d.update(keys)
    return d


def colour(prefix, r, g, b, a):
    return {prefix + "Red": r, prefix + "Green": g, prefix + "Blue": b, prefix + "Alpha": a}


def shards(texture, count, speed, size, **keys):
    """Solid pieces flung up and out, falling and tumbling."""
    base = dict(angle=90.0, angleVariance=70.0, speed=speed, speedVariance=speed * 0.3, gravityy=-1100.0,
                startParticleSize=size, startParticleSizeVariance=size * 0.3, finishParticleSize=size * 0.7,
                finishParticleSizeVariance=size * 0.2, rotationStart=0.0, rotationStartVariance=180.0,
                rotationEnd=360.0, rotationEndVariance=360.0, finishColorAlpha=0.0)
    base.update(colour("startColor", 1.0, 1.0, 1.0, 1.0))
    base.update(keys)
    return burst(texture, count, 0.06, 0.75, NORMAL, **base)


def definitions():
    defs = {}
    defs["crush_gem"] = burst("crush_gem.png", 22, 0.05, 0.6, ADD, speed=340.0, speedVariance=150.0,
                              gravityy=-350.0, startParticleSize=46.0, startParticleSizeVariance=14.0,
                              finishParticleSize=6.0, rotationEnd=180.0, rotationEndVariance=90.0,
                              **colour("startColor", 1.0, 0.95, 0.7, 1.0),
                              **colour("finishColor", 1.0, 0.8, 0.3, 0.0),
                              startColorVarianceBlue=0.3)
    defs["burst_collect"] = burst("burst_collect.png", 14, 0.08, 0.6, ADD, speed=170.0, speedVariance=60.0,
                                  startParticleSize=42.0, startParticleSizeVariance=10.0, finishParticleSize=10.0,
                                  rotationStart=0.0, rotationStartVariance=180.0, rotationEnd=360.0,
                                  rotationEndVariance=180.0, **colour("startColor", 1.0, 0.9, 0.35, 1.0),
                                  **colour("finishColor", 1.0, 0.6, 0.9, 0.0))
    defs["burst_egg"] = shards("burst_egg.png", 12, 420.0, 28.0, **colour("startColor", 1.0, 0.98, 0.92, 1.0))
    defs["crush_cookie"] = shards("crush_cookie.png", 14, 380.0, 24.0)
    defs["crush_iron"] = shards("shard_iron.png", 10, 440.0, 26.0, gravityy=-1300.0)
    defs["crush_wood"] = shards("splinter_wood.png", 12, 400.0, 34.0)
    for level, count in ((1, 16), (2, 9), (3, 6)):
        # the last layer (strength 1 before the hit) breaks the egg open: the most shell flies
        defs["crush_egg_%d" % level] = shards("shard_egg.png", count, 300.0 + 40 * (4 - level), 24.0,
                                              **colour("startColor", 1.0, 0.97, 0.9, 1.0))
    defs["crush_dessert_1"] = shards("crumb_icing.png", 14, 360.0, 22.0, **colour("startColor", 0.55, 0.32, 0.18, 1.0))
    defs["crush_dessert_2"] = shards("crumb_icing.png", 14, 360.0, 22.0, **colour("startColor", 1.0, 0.6, 0.8, 1.0),
                                     startColorVarianceBlue=0.2)
    defs["rating_star"] = burst("star_glow.png", 14, 0.15, 0.5, ADD, speed=110.0, speedVariance=40.0,
                                startParticleSize=26.0, startParticleSizeVariance=6.0, finishParticleSize=4.0,
                                sourcePositionVariancex=6.0, sourcePositionVariancey=6.0,
                                rotationEnd=180.0, **colour("startColor", 1.0, 0.92, 0.4, 1.0),
                                **colour("finishColor", 1.0, 1.0, 1.0, 0.0))
    defs["levelwin_star"] = burst("star_glow.png", 36, 0.12, 0.9, ADD, speed=420.0, speedVariance=160.0,
                                  gravityy=-250.0, startParticleSize=54.0, startParticleSizeVariance=14.0,
                                  finishParticleSize=12.0, rotationStart=0.0, rotationStartVariance=180.0,
                                  rotationEnd=270.0, rotationEndVariance=180.0,
                                  **colour("startColor", 1.0, 0.88, 0.35, 1.0),
                                  **colour("finishColor", 1.0, 0.55, 0.85, 0.0), startColorVarianceGreen=0.1)
    return defs


def plist_text(d):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>']
    for key in sorted(d):
        v = d[key]
        out.append('  <key>%s</key>' % key)
        if isinstance(v, str):
            out.append('  <string>%s</string>' % v)
        elif isinstance(v, int):
            out.append('  <integer>%d</integer>' % v)
        else:
            out.append('  <real>%s</real>' % ("%.4f" % v).rstrip("0").rstrip("."))
    out += ['</dict>', '</plist>', '']
    return "\n".join(out)


def main(res_dir):
    folder = os.path.join(res_dir, "ipadhd", "particle")
    os.makedirs(folder, exist_ok=True)
    names = sorted(PICTURES)
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        images = list(pool.map(rasterise, [PICTURES[n] for n in names]))
    for name, img in zip(names, images):
        save_png(img, os.path.join(folder, name))
    for name, d in sorted(definitions().items()):
        assert d["textureFileName"] in PICTURES, name
        with open(os.path.join(folder, name + ".plist"), "w", encoding="utf-8", newline="\n") as f:
            f.write(plist_text(d))


if __name__ == "__main__":
    main(sys.argv[1])
