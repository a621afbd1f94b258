"""The particle effects, as the XML property lists that particle designers export (gravity
mode), each with a small texture shipped in res/."""

BASE = dict(
    angle=90.0, angleVariance=0.0, blendFuncSource=770, blendFuncDestination=1, duration=0.3,
    emitterType=0, finishColorAlpha=0.0, finishColorBlue=0.0, finishColorGreen=0.0,
    finishColorRed=0.0, finishColorVarianceAlpha=0.0, finishColorVarianceBlue=0.0,
    finishColorVarianceGreen=0.0, finishColorVarianceRed=0.0, finishParticleSize=0.0,
    finishParticleSizeVariance=0.0, gravityx=0.0, gravityy=0.0, maxParticles=100, maxRadius=0.0,
    maxRadiusVariance=0.0, minRadius=0.0, particleLifespan=1.0, particleLifespanVariance=0.0,
    radialAccelVariance=0.0, radialAcceleration=0.0, rotatePerSecond=0.0,
    rotatePerSecondVariance=0.0, rotationEnd=0.0, rotationEndVariance=0.0, rotationStart=0.0,
    rotationStartVariance=0.0, sourcePositionVariancex=0.0, sourcePositionVariancey=0.0,
    sourcePositionx=0.0, sourcePositiony=0.0, speed=100.0, speedVariance=0.0,
    startColorAlpha=1.0, startColorBlue=1.0, startColorGreen=1.0, startColorRed=1.0,
    startColorVarianceAlpha=0.0, startColorVarianceBlue=0.0, startColorVarianceGreen=0.0,
    startColorVarianceRed=0.0, startParticleSize=32.0, startParticleSizeVariance=0.0,
    tangentialAccelVariance=0.0, tangentialAcceleration=0.0, textureFileName="particle_soft.png",
)


def effect(**kw):
    d = dict(BASE)
    d.update(kw)
    return d


EFFECTS = {
    # a burst of fire and smoke where a special move or a boss lands
    "explosion": effect(maxParticles=160, duration=0.25, angleVariance=180.0, speed=420.0,
                        speedVariance=160.0, gravityy=-300.0, particleLifespan=0.7,
                        particleLifespanVariance=0.3, startParticleSize=70.0,
                        startParticleSizeVariance=30.0, finishParticleSize=10.0,
                        startColorRed=1.0, startColorGreen=0.62, startColorBlue=0.18,
                        finishColorRed=0.55, finishColorGreen=0.12, finishColorBlue=0.05,
                        finishColorAlpha=0.0, sourcePositionVariancex=20.0,
                        sourcePositionVariancey=20.0, radialAcceleration=-200.0),
    # the boss bleeds in a fountain under each heavy blow
    "boss_blood": effect(maxParticles=120, duration=0.2, angle=80.0, angleVariance=30.0,
                         speed=520.0, speedVariance=140.0, gravityy=-1500.0,
                         particleLifespan=0.8, particleLifespanVariance=0.3,
                         startParticleSize=22.0, startParticleSizeVariance=8.0,
                         finishParticleSize=6.0, startColorRed=1.0, startColorGreen=0.15,
                         startColorBlue=0.0, finishColorRed=0.6, finishColorGreen=0.02,
                         finishColorBlue=0.0, finishColorAlpha=0.6, blendFuncDestination=771,
                         textureFileName="particle_drop.png"),
    # golden sparks climbing around a fighter who gains a level
    "levelup": effect(maxParticles=80, duration=0.6, angle=90.0, angleVariance=20.0, speed=160.0,
                      speedVariance=60.0, gravityy=120.0, particleLifespan=1.0,
                      particleLifespanVariance=0.4, startParticleSize=26.0,
                      startParticleSizeVariance=10.0, finishParticleSize=4.0,
                      sourcePositionVariancex=60.0, sourcePositionVariancey=4.0,
                      startColorRed=1.0, startColorGreen=0.86, startColorBlue=0.35,
                      finishColorRed=1.0, finishColorGreen=0.6, finishColorBlue=0.1,
                      textureFileName="particle_star.png", rotatePerSecond=180.0,
                      rotatePerSecondVariance=90.0),
    # rebirth: cherry petals spiralling up over the whole screen, tumbling as they go
    "tensei": effect(maxParticles=240, duration=2.0, angle=90.0, angleVariance=40.0, speed=220.0,
                     speedVariance=80.0, gravityy=60.0, particleLifespan=2.2,
                     particleLifespanVariance=0.6, startParticleSize=48.0,
                     startParticleSizeVariance=20.0, finishParticleSize=12.0,
                     sourcePositionVariancex=320.0, sourcePositionVariancey=40.0,
                     tangentialAcceleration=40.0, tangentialAccelVariance=30.0,
                     startColorRed=1.0, startColorGreen=1.0, startColorBlue=1.0,
                     startColorVarianceRed=0.0, startColorVarianceGreen=0.08,
                     finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0,
                     blendFuncDestination=771, textureFileName="particle_petal.png",
                     rotationStartVariance=180.0, rotationEnd=360.0, rotationEndVariance=240.0),
    # the elixir: cool blue mist rising from the skill panel
    "cooler": effect(maxParticles=90, duration=0.8, angle=90.0, angleVariance=50.0, speed=140.0,
                     speedVariance=50.0, gravityy=80.0, particleLifespan=1.0,
                     particleLifespanVariance=0.3, startParticleSize=40.0,
                     startParticleSizeVariance=14.0, finishParticleSize=8.0,
                     sourcePositionVariancex=40.0, sourcePositionVariancey=10.0,
                     startColorRed=0.45, startColorGreen=0.88, startColorBlue=1.0,
                     finishColorRed=0.8, finishColorGreen=1.0, finishColorBlue=1.0),
}


def plist(d):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">', '<plist version="1.0">', "<dict>"]
    ints = {"blendFuncSource", "blendFuncDestination", "emitterType", "maxParticles"}
    for k in sorted(d):
        v = d[k]
        out.append(f"\t<key>{k}</key>")
        if isinstance(v, str):
            out.append(f"\t<string>{v}</string>")
        elif k in ints:
            out.append(f"\t<integer>{int(v)}</integer>")
        else:
            out.append(f"\t<real>{float(v)}</real>")
    out += ["</dict>", "</plist>", ""]
    return "\n".join(out)


def textures():
    """The particle pictures, as SVG."""
    from svgkit import svg, circle, path, poly, star, rad_grad, ellipse
    soft = svg(32, 32, circle(16, 16, 16, "url(#s)", stroke=None),
               rad_grad("s", [(0, "#ffffff", 1), (0.4, "#ffffff", 0.7), (1, "#ffffff", 0)]))
    drop = svg(16, 16, circle(8, 8, 7, "#ffffff", stroke=None))
    starp = svg(32, 32, poly(star(16, 16, 15, 5, 4), "#ffffff", stroke=None) +
                circle(16, 16, 6, "url(#s)", stroke=None),
                rad_grad("s", [(0, "#ffffff", 1), (1, "#ffffff", 0)]))
    # a cherry petal, notched at its tip and deeper pink at its base, in its own colours: the
    # rebirth draws it over the field with plain alpha, so petals crossing stay petals
    petal = svg(48, 48, '<path d="M24,45 C8,36 6,16 14,5 Q19,2 24,9 Q29,2 34,5 C42,16 40,36 24,45Z" '
                'fill="url(#p)" stroke="#d86a8a" stroke-width="1.5" stroke-linejoin="round"/>'
                '<path d="M24,40 Q22,26 24,14" fill="none" stroke="#e890aa" stroke-width="1.5" '
                'stroke-linecap="round"/>',
                '<linearGradient id="p" x1="0" y1="1" x2="0" y2="0">'
                '<stop offset="0" stop-color="#e86a90"/><stop offset="0.45" stop-color="#f8b4c8"/>'
                '<stop offset="1" stop-color="#fde4ec"/></linearGradient>')
    petal = petal.replace('width="48" height="48"', 'width="64" height="64"', 1)  # drawn 28-68
    return {"particle_soft": soft, "particle_drop": drop, "particle_star": starp,
            "particle_petal": petal}
