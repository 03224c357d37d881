# The boss: a horned boulder with lava cracks, stubby fists and a crystal ridge on its back.
import math
from art import *
from rig import Rig, Anim
from anims import E, LIN, STEP, OUT, IN, BACK

INKB = "#1e1424"
STONE = [(0, "#9a8fb0"), (.55, "#6a5f86"), (1, "#3d3454")]
LAVA = [(0, "#fff3a0"), (.5, "#ffae2b"), (1, "#ff4d1a")]
R = 1.25  # body radius

def art():
    S = {}
    c = C(2 * R + .2, 2 * R + .1)
    c.pathd(blob_path(c, 0, 0, R * 1.05, R * .95, top=.92, bottom=1.1), c.rad((-.4, .5), 2.2, STONE), ol(9, INKB))
    c.ellipse(0, -1.1, 1.6, .5, "#000000", blend="atop", opacity=.18)
    for x, y, rx, ry, a in ((-.75, .45, .16, .1, 20), (.8, -.3, .2, .12, -10), (.55, .7, .12, .07, 0), (-.9, -.45, .14, .08, 30)):
        c.ellipse(x, y, rx, ry, "#4a4066", rot=a, opacity=.8)
        c.ellipse(x - .03, y + .03, rx * .6, ry * .5, "#b3a9c8", rot=a, opacity=.5)
    c.ellipse(-.5, .62, .3, .14, "#ffffff", rot=25, opacity=.22)
    S["body"] = c.recipe()
    c = C(2 * R + .2, 2 * R + .1)
    for pts in (((-.95, .1), (-.75, .0), (-.8, -.2), (-.6, -.3)), ((.9, .25), (.72, .12), (.78, -.05)), ((-.3, -.85), (-.15, -.7), (.05, -.8), (.2, -.65))):
        c.line(list(pts), .07, "#ff7a1a", opacity=.45)
        c.line(list(pts), .035, "#ffd36b")
    S["cracks"] = c.recipe()
    c = C(2.6, .9, (.5, .15))
    for i, x in enumerate((-.78, -.4, 0, .4, .78)):
        h = .55 if i == 2 else (.45 if i in (1, 3) else .32)
        a = x * -22
        c.poly([(x - .15, 0), (x, h), (x + .15, 0)], c.lin((x, h), (x, 0), [(0, "#bff7ff"), (.5, "#5fc8ff"), (1, "#3a5fd6")]), ol(7, INKB), rot=a, about=(x, 0))
        c.poly([(x - .02, .04), (x, h * .8), (x + .06, .04)], "#ffffff", opacity=.55, rot=a, about=(x, 0))
    S["spikes"] = c.recipe()
    c = C(.7, .9, (.4, .1))
    p = c.path().M(-.16, 0).C(-.18, .3, -.05, .6, .22, .75).C(.12, .5, .14, .25, .18, 0).Z()
    c.pathd(p, c.lin((0, .75), (0, 0), [(0, "#fff6dc"), (1, "#d6bf8f")]), ol(7, INKB))
    for y in (.18, .36): c.line([(-.15, y), (.16, y + .03)], .018, "#b39c6b")
    S["horn"] = c.recipe()
    c = C(.5, .3, (.5, .5))
    p = c.path().M(-.16, .05).L(.17, -.06).L(.17, .03).L(-.14, .11).Z()
    c.pathd(p, INKB)
    S["brow"] = c.recipe()
    def eye(name, pupil_r=.09, glow=False, squint=False):
        c = C(.5, .46)
        if glow: c.circle(0, 0, .21, "#ffd23a", opacity=.35)
        c.ellipse(0, 0, .17, .15, c.rad((0, .02), .18, [(0, "#fffbe0"), (1, "#ffcf4d" if glow else "#ffe9a8")]), ol(7, INKB))
        c.circle(.02, -.01, pupil_r, "#1e1424")
        c.circle(-.02, .04, pupil_r * .35, "#ffffff", opacity=.9)
        if squint: c.rect(0, .12, .5, .14, "#000000", blend="erase")
        if squint: c.line([(-.17, .055), (.17, .055)], .04, INKB)
        S[name] = c.recipe()
    eye("eye_open"); eye("eye_angry", .07, squint=True); eye("eye_glow", .05, glow=True)
    S["eye_closed"] = C(.5, .3).arc(0, .06, .14, 25, 155, .045, INKB).recipe()
    c = C(.9, .5)
    p = c.path().M(-.35, .08).Q(0, -.02, .35, .08).Q(.3, -.16, 0, -.18).Q(-.3, -.16, -.35, .08).Z()
    c.pathd(p, "#4a1630", ol(7, INKB))
    for s in (-1, 1): c.poly([(s * .24, .06), (s * .16, .05), (s * .2, .2)], "#fffaf0", ol(4, INKB))
    S["mouth_grin"] = c.recipe()
    c = C(.9, .7)
    c.ellipse(0, -.03, .3, .25, "#4a1630", ol(7, INKB))
    c.ellipse(0, -.14, .18, .09, "#ff6f91", blend="atop")
    for s in (-1, 1): c.poly([(s * .2, .12), (s * .11, .14), (s * .16, .0)], "#fffaf0", ol(4, INKB))
    S["mouth_roar"] = c.recipe()
    c = C(1.0, .8)
    c.circle(0, -.03, .36, "#ff8a1f", opacity=.35)
    c.ellipse(0, -.03, .3, .25, c.rad((0, -.03), .3, LAVA), ol(7, INKB))
    c.ellipse(0, -.03, .14, .12, "#ffffff", opacity=.9)
    for s in (-1, 1): c.poly([(s * .2, .12), (s * .11, .14), (s * .16, .0)], "#fffaf0", ol(4, INKB))
    S["mouth_charge"] = c.recipe()
    c = C(.64, .64)
    c.circle(0, 0, .24, c.rad((-.06, .08), .3, STONE), ol(8, INKB))
    for y in (.06, -.06): c.arc(.06, y, .09, 280, 440, .02, "#3d3454")
    S["fist"] = c.recipe()
    c = C(.8, .44)
    c.ellipse(0, 0, .32, .17, c.lin((0, .17), (0, -.17), STONE), ol(8, INKB))
    for x in (-.16, 0, .16): c.ellipse(x, -.08, .06, .05, "#e9e2f2", ol(4, INKB))
    S["foot"] = c.recipe()
    c = C(.4, .4)
    c.poly([(-.12, -.08), (-.04, .12), (.13, .07), (.1, -.1)], c.lin((0, .12), (0, -.1), STONE), ol(5, INKB))
    S["rock"] = c.recipe()
    c = C(.5, .5)
    c.star(0, 0, .2, .05, 4, "#ffe07a")
    c.circle(0, 0, .08, "#ffffff")
    S["energy"] = c.recipe()
    c = C(.7, .5)
    for x, y, r in ((-.16, 0, .12), (0, .06, .15), (.17, 0, .12)):
        c.circle(x, y, r, "#f2eef8", ol(4, "#a79ebc"), opacity=.85)
    S["steam"] = c.recipe()
    c = C(2.2, .9, (.05, .5))
    c.rect(1.0, 0, 2.0, .36, c.lin((0, .18), (0, -.18), [(0, "#ff8a1f00"), (.3, "#ffae2bcc"), (.5, "#fff7c8"), (.7, "#ffae2bcc"), (1, "#ff8a1f00")]), radius=.1)
    c.rect(1.0, 0, 2.0, .12, "#ffffff", radius=.06)
    S["beam"] = c.recipe()
    return S

def rig():
    r = Rig()
    r.mix["default"] = .25
    r.bone("root")
    r.bone("spin", "root", 0, 0)
    r.bone("hip", "spin", 0, -1.15)
    r.bone("body", "hip", 0, 1.15)
    r.bone("back", "body", 0, .92, 0, 1.3, 1.3)
    r.bone("horn_l", "body", -.62, .8, 24, 1.45, 1.45); r.bone("horn_r", "body", .62, .8, -24, 1.45, 1.45)
    r.bone("face", "body", 0, -.02)
    r.bone("eye_l", "face", -.42, .2, 0, 1.6, 1.6); r.bone("eye_r", "face", .42, .2, 0, 1.6, 1.6)
    r.bone("brow_l", "face", -.42, .54, 0, 1.5, 1.5); r.bone("brow_r", "face", .42, .54, 0, 1.5, 1.5)
    r.bone("mouth", "face", 0, -.4, 0, 1.4, 1.4)
    r.bone("arm_l", "body", -1.25, -.35); r.bone("arm_r", "body", 1.25, -.35)
    r.bone("foot_l", "spin", -.6, -1.22); r.bone("foot_r", "spin", .6, -1.22)
    for f in ("fx1", "fx2", "fx3"): r.bone(f, "root")
    r.slot("spikes", "back", "spikes")
    r.slot("horn_l", "horn_l", "horn"); r.slot("horn_r", "horn_r", "horn")
    r.slot("foot_l", "foot_l", "foot"); r.slot("foot_r", "foot_r", "foot")
    r.slot("body", "body", "body"); r.slot("cracks", "body", "cracks")
    r.slot("eye_l", "eye_l", "open"); r.slot("eye_r", "eye_r", "open")
    r.slot("brow_l", "brow_l", "brow"); r.slot("brow_r", "brow_r", "brow")
    r.slot("mouth", "mouth", "grin")
    r.slot("arm_l", "arm_l", "fist"); r.slot("arm_r", "arm_r", "fist")
    for f in ("fx1", "fx2", "fx3"): r.slot(f, f)
    g = "char_boss/"
    for s, n, spr in (("spikes", "spikes", "spikes"), ("body", "body", "body"), ("cracks", "cracks", "cracks"), ("mouth", "grin", "mouth_grin"),
                      ("mouth", "roar", "mouth_roar"), ("mouth", "charge", "mouth_charge")):
        r.att("default", s, n, g + spr)
    r.att("default", "horn_l", "horn", g + "horn", sx=-.5); r.att("default", "horn_r", "horn", g + "horn")
    for side in ("l", "r"):
        for n in ("open", "angry", "glow", "closed"):
            r.att("default", "eye_" + side, n, g + "eye_" + n, sx=-.5 if side == "l" else .5)
        r.att("default", "brow_" + side, "brow", g + "brow", sx=-.5 if side == "l" else .5)
        r.att("default", "foot_" + side, "foot", g + "foot")
    r.att("default", "arm_l", "fist", g + "fist", sx=-.5); r.att("default", "arm_r", "fist", g + "fist")
    for f in ("fx1", "fx2", "fx3"):
        for n in ("rock", "energy", "steam", "beam"):
            r.att("default", f, n, g + n)
        r.att("default", f, "impact", "char_face/impact", sx=1, sy=1)
    return r

def eyes(a, t, n): a.att("eye_l", [(t, n)]); a.att("eye_r", [(t, n)])

def brows(a, keys):
    a.rot("brow_l", [(t, v) for t, v, _ in keys]); a.rot("brow_r", [(t, -v) for t, v, _ in keys])
    a.move("brow_l", [(t, 0, y) for t, _, y in keys]); a.move("brow_r", [(t, 0, y) for t, _, y in keys])

def shake(a, bone, t0, t1, amp, step=.05):
    n = int(round((t1 - t0) / step))
    a.rot(bone, [(t0 + i * step, (amp if i % 2 else -amp) if 0 < i < n else 0, LIN) for i in range(n + 1)])

def glow(a, t0, t1, period):
    n = max(1, int(round((t1 - t0) / period)))
    keys = []
    for i in range(n * 2 + 1):
        keys.append((t0 + i * (t1 - t0) / (n * 2), "#ffffffff" if i % 2 else "#ffffff80", E))
    a.color("cracks", keys)

def idle():
    a = Anim(2.0)
    a.scale("hip", [(0, 1, 1), (1.0, 1.025, .965), (2.0, 1, 1)])
    a.move("face", [(0, 0, 0), (1.0, 0, -.025), (2.0, 0, 0)])
    a.move("arm_l", [(0, 0, 0), (1.0, .02, -.05), (2.0, 0, 0)]); a.move("arm_r", [(0, 0, 0), (1.0, -.02, -.05), (2.0, 0, 0)])
    a.rot("arm_l", [(0, 0), (1.0, 8), (2.0, 0)]); a.rot("arm_r", [(0, 0), (1.0, -8), (2.0, 0)])
    a.rot("horn_l", [(0, 0), (1.0, 2), (2.0, 0)]); a.rot("horn_r", [(0, 0), (1.0, -2), (2.0, 0)])
    brows(a, [(0, 0, 0), (1.0, -4, -.02), (2.0, 0, 0)])
    eyes(a, 0, "open"); eyes(a, 1.5, "closed"); eyes(a, 1.6, "open")
    a.att("mouth", [(0, "grin")])
    glow(a, 0, 2.0, 2.0)
    return a

def skill1():
    a = Anim(1.2)
    eyes(a, 0, "angry"); a.att("mouth", [(0, "grin"), (.3, "roar"), (.95, "grin")])
    brows(a, [(0, -12, -.04), (1.2, -12, -.04)])
    a.scale("hip", [(0, 1, 1), (.25, 1.15, .82, OUT), (.4, .88, 1.15), (.7, 1, 1), (.78, 1.2, .8, OUT), (1.0, 1, 1)])
    a.move("spin", [(0, 0, 0), (.25, 0, 0, OUT), (.52, 0, 1.1, IN), (.78, 0, 0), (1.2, 0, 0)])
    a.move("arm_l", [(0, 0, 0), (.25, .1, -.15), (.5, -.1, .6), (.78, .15, -.2), (1.2, 0, 0)])
    a.move("arm_r", [(0, 0, 0), (.25, -.1, -.15), (.5, .1, .6), (.78, -.15, -.2), (1.2, 0, 0)])
    a.att("fx1", [(0, None), (.78, "impact"), (1.15, None)])
    a.move("fx1", [(.78, 0, -1.2)])
    a.scale("fx1", [(.78, .4, .4, OUT), (.9, 1.6, .7), (1.15, 2.0, .8)])
    a.color("fx1", [(.78, "#ffffffff"), (.95, "#ffffffff"), (1.15, "#ffffff00")])
    for f, x in (("fx2", -1.0), ("fx3", 1.0)):
        a.att(f, [(0, None), (.78, "rock"), (1.2, None)])
        a.move(f, [(.78, x * .6, -1.1, OUT), (1.0, x * 1.1, -.5, IN), (1.2, x * 1.4, -1.1)])
        a.rot(f, [(.78, 0, LIN), (1.2, x * -240)])
    glow(a, 0, 1.2, .6)
    return a

def skill2():
    a = Anim(1.5)
    eyes(a, 0, "angry"); eyes(a, .35, "glow"); eyes(a, 1.2, "angry")
    a.att("mouth", [(0, "grin"), (.3, "roar"), (1.25, "grin")])
    brows(a, [(0, -10, -.03), (.35, -18, .02), (1.2, -18, .02), (1.5, -10, -.03)])
    a.rot("face", [(0, 0), (.3, 0)])
    a.move("face", [(0, 0, 0), (.3, 0, .12, OUT), (1.2, 0, .12), (1.5, 0, 0)])
    a.scale("hip", [(0, 1, 1), (.2, 1.1, .9), (.35, .94, 1.1, OUT), (1.2, .96, 1.06), (1.5, 1, 1)])
    shake(a, "spin", .35, 1.2, 2.5)
    a.move("arm_l", [(0, 0, 0), (.35, .2, 1.0, BACK), (1.2, .2, 1.0), (1.5, 0, 0)])
    a.move("arm_r", [(0, 0, 0), (.35, -.2, 1.0, BACK), (1.2, -.2, 1.0), (1.5, 0, 0)])
    for i, (f, x) in enumerate((("fx1", -1.3), ("fx2", .4), ("fx3", 1.5))):
        t0 = .4 + i * .2
        a.att(f, [(0, None), (t0, "rock"), (t0 + .7, None)])
        a.move(f, [(t0, x, 3.0, IN), (t0 + .7, x + .1, -.2)])
        a.rot(f, [(t0, 0, LIN), (t0 + .7, 180)])
    glow(a, 0, 1.5, .3)
    return a

def skill3():
    a = Anim(1.5)
    eyes(a, 0, "angry"); a.att("mouth", [(0, "grin"), (.45, "roar"), (1.0, "grin")])
    brows(a, [(0, -14, -.04), (1.5, -14, -.04)])
    a.rot("spin", [(0, 0), (.35, -10, OUT), (.5, 6, OUT), (1.1, 0), (1.5, 0)])
    a.scale("hip", [(0, 1, 1), (.35, 1.12, .86), (.5, .92, 1.1, OUT), (.8, 1, 1)])
    a.scale("back", [(0, 1, 1), (.35, .8, .7), (.5, 1.25, 1.45, BACK), (.9, 1.1, 1.15), (1.5, 1, 1)])
    a.color("spikes", [(0, "#ffffff"), (.45, "#ffe9a0"), (.6, "#ffffff")])
    a.move("arm_l", [(0, 0, 0), (.35, .15, -.1), (.5, -.15, .2), (1.1, 0, 0)])
    a.move("arm_r", [(0, 0, 0), (.35, -.15, -.1), (.5, .15, .2), (1.1, 0, 0)])
    for f, x in (("fx1", -.8), ("fx2", .2), ("fx3", .9)):
        a.att(f, [(0, None), (.5, "energy"), (1.0, None)])
        a.move(f, [(.5, x * .6, 1.5, OUT), (1.0, x * 1.6, 2.8)])
        a.scale(f, [(.5, .5, .5, OUT), (.65, 1.3, 1.3), (1.0, .6, .6)])
    glow(a, 0, 1.5, .5)
    return a

def skill1a():
    a = Anim(1.5)
    eyes(a, 0, "angry"); eyes(a, .6, "glow")
    a.att("mouth", [(0, "grin"), (.5, "charge")])
    brows(a, [(0, -10, -.03), (.6, -20, -.05), (1.5, -20, -.05)])
    a.scale("hip", [(0, 1, 1), (.6, 1.08, .92), (1.5, 1.12, .88)])
    shake(a, "spin", .5, 1.5, 1.5, .04)
    a.move("arm_l", [(0, 0, 0), (.6, .35, .1), (1.5, .4, .15)]); a.move("arm_r", [(0, 0, 0), (.6, -.35, .1), (1.5, -.4, .15)])
    for i, (f, x, y) in enumerate((("fx1", -1.6, .9), ("fx2", 1.6, .5), ("fx3", -1.2, -.6))):
        t0 = .3 + i * .25
        a.att(f, [(0, None), (t0, "energy"), (t0 + .6, None)])
        a.move(f, [(t0, x, y, IN), (t0 + .6, 0, -.3)])
        a.scale(f, [(t0, 1.2, 1.2), (t0 + .6, .3, .3)])
    glow(a, 0, 1.5, .25)
    return a

def skill1b():
    a = Anim(1.0)
    eyes(a, 0, "glow"); a.att("mouth", [(0, "charge")])
    brows(a, [(0, -20, -.05), (1.0, -20, -.05)])
    a.scale("hip", [(0, 1.1, .9), (.5, 1.13, .88), (1.0, 1.1, .9)])
    shake(a, "spin", 0, 1.0, 1.2, .05)
    a.move("arm_l", [(0, .4, .15), (1.0, .4, .15)]); a.move("arm_r", [(0, -.4, .15), (1.0, -.4, .15)])
    for f, side in (("fx1", 1), ("fx2", -1)):
        a.att(f, [(0, "beam")])
        a.move(f, [(0, side * .25, -.3), (1.0, side * .25, -.3)])
        a.scale(f, [(0, side * 1.0, 1.0, LIN), (.25, side * 1.0, 1.25), (.5, side * 1.0, 1.0), (.75, side * 1.0, 1.25), (1.0, side * 1.0, 1.0)])
    a.att("fx3", [(0, "energy")])
    a.move("fx3", [(0, 0, -.3), (1.0, 0, -.3)])
    a.scale("fx3", [(0, 1.4, 1.4), (.25, 1.8, 1.8), (.5, 1.4, 1.4), (.75, 1.8, 1.8), (1.0, 1.4, 1.4)])
    a.color("cracks", [(0, "#ffffffff"), (1.0, "#ffffffff")])
    return a

def skill1c():
    a = Anim(.5)
    eyes(a, 0, "closed"); eyes(a, .35, "open")
    a.att("mouth", [(0, "roar"), (.3, "grin")])
    brows(a, [(0, 8, .03), (.5, 0, 0)])
    a.scale("hip", [(0, 1.1, .9), (.2, .95, 1.06), (.5, 1, 1)])
    a.move("arm_l", [(0, .4, .15), (.5, 0, 0)]); a.move("arm_r", [(0, -.4, .15), (.5, 0, 0)])
    for f, x in (("fx1", -.3), ("fx2", .35)):
        a.att(f, [(0, "steam"), (.5, None)])
        a.move(f, [(0, x, .2, OUT), (.5, x * 1.5, 1.2)])
        a.scale(f, [(0, .5, .5, OUT), (.5, 1.3, 1.3)])
        a.color(f, [(0, "#ffffffff"), (.3, "#ffffffcc"), (.5, "#ffffff00")])
    return a

def build():
    r = rig()
    for name, f in (("idle", idle), ("skill1", skill1), ("skill2", skill2), ("skill3", skill3),
                    ("skill1a", skill1a), ("skill1b", skill1b), ("skill1c", skill1c)):
        r.anim(name, f())
    r.pair("skill1a", "skill1b", .15); r.pair("skill1b", "skill1c", .1)
    return art(), r
