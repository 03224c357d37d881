import math
from art import *
from geom import *
from rig import Rig
import player
from player import common_bones, common_face, add_animations, EYES, MOUTHS, HANDS
from anims import E, LIN

FILES = {"panther": "player19", "robot": "player20", "fish": "player21"}

def wave(a, bone, amp, period=None, phase=0, base=0, kind="rot", axis=1):
    """Adds a looping sway over the animation's length (whole cycles, so loops join up)."""
    d = a.duration
    n = max(1, round(d / (period or d)))
    step = d / (n * 4)
    keys = []
    for i in range(n * 4 + 1):
        t = i * step
        v = base + amp * math.sin(2 * math.pi * (i / 4) + phase)
        keys.append((t, v))
    if kind == "rot": a.rot(bone, [(t, v, E) for t, v in keys])
    elif kind == "movey": a.move(bone, [(t, 0, v, E) for t, v in keys])
    elif kind == "scale": a.scale(bone, [(t, 1, v, E) for t, v in keys])

# ----------------------------------------------------------------------------- panther
PANTHER = [(0, "#4a4160"), (.6, "#2f2940"), (1, "#1b1726")]

def panther_art():
    S = {}
    c = C(1.42, 1.28)
    c.pathd(blob_path(c, 0, 0, .62, .56, top=.95, bottom=1.08), c.rad((-.2, .25), 1.0, PANTHER), ol(7, "#120e18"))
    c.ellipse(0, -.35, .32, .2, c.lin((0, -.15), (0, -.55), [(0, "#5d5275"), (1, "#3a3150")]), opacity=.9)
    c.ellipse(-.28, .28, .14, .07, "#ffffff", rot=28, opacity=.25)
    S["body"] = c.recipe()
    c = C(.36, .4, (.5, .2))
    c.poly([(-.14, 0), (0, .3), (.14, 0)], c.lin((0, .3), (0, 0), PANTHER), ol(6, "#120e18"))
    c.poly([(-.07, .03), (0, .2), (.07, .03)], "#ff8fb8", opacity=.85)
    S["ear"] = c.recipe()
    c = C(.8, .4)
    c.ellipse(0, 0, .2, .13, c.lin((0, .13), (0, -.13), [(0, "#e9e2f2"), (1, "#c3b8d4")]), ol(5, "#120e18"))
    c.poly([(-.045, .07), (.045, .07), (0, .02)], "#ff7fa8", ol(3, "#120e18"))
    for s in (-1, 1):
        for dy in (.03, -.02):
            c.line([(s * .22, dy), (s * .36, dy + (dy * 1.5))], .012, "#d8d0e6")
    S["muzzle"] = c.recipe()
    c = C(.5, .3)
    c.rect(.11, 0, .28, .13, c.lin((0, .065), (0, -.065), PANTHER), ol(5, "#120e18"), radius=.065)
    S["tail_a"] = c.recipe()
    c = C(.5, .3)
    c.rect(.1, 0, .2, .12, c.lin((0, .06), (0, -.06), PANTHER), ol(5, "#120e18"), radius=.06)
    c.circle(.2, 0, .07, "#7a3fd6", ol(4, "#120e18"))
    S["tail_b"] = c.recipe()
    c = C(1.3, .4, (.5, .4))
    w = .55
    c.pathd(c.path().M(-w, .04).Q(0, .12, w, .04).L(w, -.07).Q(0, 0, -w, -.07).Z(), c.lin((0, .1), (0, -.07), [(0, "#a071ff"), (1, "#5a2fb0")]), ol(6, "#120e18"))
    c.circle(0, .02, .05, "#ffd23a", ol(3, "#8a5200"))
    S["headband"] = c.recipe()
    c = C(.7, .5, (.1, .75))
    for dy, a in ((0, 10), (-.05, -12)):
        p = c.path().M(0, .02 + dy).C(.15, .06 + dy, .3, -.04 + dy, .5, .02 + dy).L(.48, -.06 + dy).C(.3, -.12 + dy, .15, -.02 + dy, 0, -.05 + dy).Z()
        c.pathd(p, c.lin((0, .06), (0, -.1), [(0, "#a071ff"), (1, "#5a2fb0")]), ol(5, "#120e18"), rot=a, about=(0, 0))
    S["band_tails"] = c.recipe()
    c = C(.46, .28)
    c.ellipse(0, 0, .19, .1, c.lin((0, .1), (0, -.1), PANTHER), ol(6, "#120e18"))
    for x in (-.08, 0, .08): c.circle(x, .03, .025, "#ff8fb8", opacity=.8)
    S["paw"] = c.recipe()
    # Cat eyes: a gold iris with a slit pupil.
    def cat_eye(name, rx, ry, slit, look=0):
        c = C(rx * 2 + .08, ry * 2 + .08)
        c.ellipse(0, 0, rx, ry, c.rad((0, .02), ry, [(0, "#fff59a"), (.7, "#ffc53a"), (1, "#e08a00")]), ol(5, "#120e18"))
        c.ellipse(0, look, slit, ry * .82, "#17131f")
        c.circle(-rx * .35, ry * .35, rx * .22, "#ffffff", opacity=.95)
        c.circle(rx * .3, -ry * .4, rx * .1, "#ffffff", opacity=.8)
        S[name] = c.recipe()
    cat_eye("eye_open", .13, .155, .03)
    cat_eye("eye_big", .15, .18, .075)
    cat_eye("eye_plead", .15, .18, .11)
    cat_eye("eye_sad", .13, .155, .045, .01)
    c = C(.34, .4)
    c.ellipse(0, 0, .13, .155, c.rad((0, .02), .155, [(0, "#fff59a"), (.7, "#ffc53a"), (1, "#e08a00")]), ol(5, "#120e18"))
    c.ellipse(0, -.01, .03, .13, "#17131f")
    c.rect(0, .11, .34, .15, "#000000", blend="erase")
    c.line([(-.13, .035), (.13, .035)], .034, "#120e18")
    S["eye_half"] = c.recipe()
    return S

def panther():
    S = panther_art()
    r = Rig()
    common_bones(r, hat_y=.45)
    r.bone("ear_l", "body", -.3, .4, 18); r.bone("ear_r", "body", .3, .4, -18)
    r.bone("tail1", "body", .46, -.34, 35); r.bone("tail2", "tail1", .22, 0, 25); r.bone("tail3", "tail2", .22, 0, 25)
    r.bone("band_tails", "body", .5, .36)
    for s in ("tail1", "tail2", "tail3"): r.slot(s, s, "tail")
    r.slot("band_tails", "band_tails", "band_tails")
    r.slot("ear_l", "ear_l", "ear"); r.slot("ear_r", "ear_r", "ear")
    r.slot("foot_l", "foot_l", "foot"); r.slot("foot_r", "foot_r", "foot")
    r.slot("body", "body", "body")
    r.slot("headband", "hat", "headband")
    r.slot("muzzle", "mouth", "muzzle")
    r.slot("cheek_l", "face", "blush"); r.slot("cheek_r", "face", "blush")
    r.slot("eye_l", "eye_l", "open"); r.slot("eye_r", "eye_r", "open")
    r.slot("brow_l", "brow_l", "brow"); r.slot("brow_r", "brow_r", "brow")
    r.slot("mouth", "mouth", "smile")
    r.slot("glasses", "glasses")
    r.slot("arm_l", "hand_l", "mitt"); r.slot("arm_r", "hand_r", "mitt")
    for f in ("fx1", "fx2", "fx3"): r.slot(f, f)
    g = "char_panther"
    r.att("default", "body", "body", g + "/body")
    r.att("default", "ear_l", "ear", g + "/ear"); r.att("default", "ear_r", "ear", g + "/ear")
    for s, spr in (("tail1", "tail_a"), ("tail2", "tail_a"), ("tail3", "tail_b")):
        r.att("default", s, "tail", f"{g}/{spr}")
    r.att("default", "band_tails", "band_tails", g + "/band_tails")
    r.att("default", "headband", "headband", g + "/headband", y=-.05)
    r.att("default", "muzzle", "muzzle", g + "/muzzle", y=.07)
    r.att("default", "foot_l", "foot", g + "/paw"); r.att("default", "foot_r", "foot", g + "/paw", sx=-.5)
    r.att("default", "cheek_l", "blush", "char_face/blush", x=-.38, y=-.1)
    r.att("default", "cheek_r", "blush", "char_face/blush", x=.38, y=-.1)
    r.att("default", "brow_l", "brow", "char_face/brow"); r.att("default", "brow_r", "brow", "char_face/brow")
    common_face(r, eye_sprites={e: f"{g}/eye_{e}" for e in ("open", "big", "plead", "sad", "half")})

    def extra(name, a):
        fast = name in ("run", "hurt", "laugh", "fall")
        wave(a, "tail1", 12 if not fast else 20, period=a.duration / (2 if fast else 1))
        wave(a, "tail2", 14, period=a.duration / (2 if fast else 1), phase=-.8)
        wave(a, "tail3", 16, period=a.duration / (2 if fast else 1), phase=-1.6)
        wave(a, "band_tails", 8, phase=.5)
        if name in ("idle", "blink"):
            a.rot("ear_l", [(0, 0), (a.duration * .7, 0), (a.duration * .75, 12), (a.duration * .8, 0)])
        if name in ("sad", "hurt", "getads2"):
            a.rot("ear_l", [(0, 25), (a.duration, 25)]); a.rot("ear_r", [(0, -25), (a.duration, -25)])
        if name in ("wow", "jump", "getads1", "skinbuy"):
            a.rot("ear_l", [(0, -8), (a.duration, -8)]); a.rot("ear_r", [(0, 8), (a.duration, 8)])
    add_animations(r, ["body", "ear_l", "ear_r", "tail1", "tail2", "tail3"], extra)
    return S, r

# ----------------------------------------------------------------------------- robot
METAL = [(0, "#f2f7fb"), (.5, "#b9c7d6"), (1, "#6f8196")]
LED = "#5ff4ff"
LED_GLOW = "#5ff4ff55"

def robot_art():
    S = {}
    c = C(1.4, 1.3)
    c.rect(0, 0, 1.16, 1.08, c.lin((-.4, .5), (.4, -.5), [(0, "#9be7d8"), (.55, "#4fb9a8"), (1, "#2a7f76")]), ol(7, "#1f2a33"), radius=.3)
    c.rect(0, -.44, 1.1, .18, "#000000", blend="atop", opacity=.12)
    for x, y in ((-.47, .43), (.47, .43), (-.47, -.43), (.47, -.43)):
        c.circle(x, y, .03, c.lin((0, y + .03), (0, y - .03), METAL), ol(3, "#1f2a33"))
    c.rect(-.3, .38, .22, .05, "#ffffff", opacity=.35, radius=.025)
    S["body"] = c.recipe()
    c = C(1.0, .8)
    c.rect(0, 0, .84, .6, c.lin((0, .3), (0, -.3), [(0, "#28323f"), (1, "#10161d")]), ol(6, "#1f2a33"), radius=.14)
    c.rect(-.22, .2, .3, .05, "#ffffff", opacity=.12, radius=.025)
    S["screen"] = c.recipe()
    c = C(.5, .7, (.5, .1))
    c.line([(0, 0), (0, .36)], .035, "#6f8196")
    c.circle(0, .42, .075, c.rad((-.02, .44), .08, [(0, "#ffb3b3"), (1, "#ff3b3b")]), ol(4, "#1f2a33"))
    c.circle(0, .42, .14, "#ff3b3b", opacity=.18)
    c.rect(0, .02, .16, .06, c.lin((0, .05), (0, -.01), METAL), ol(4, "#1f2a33"), radius=.02)
    S["antenna"] = c.recipe()
    c = C(.3, .3)
    c.circle(0, 0, .11, c.lin((0, .11), (0, -.11), METAL), ol(5, "#1f2a33"))
    c.ring(0, 0, .075, .055, "#6f8196")
    S["hand"] = c.recipe()
    c = C(.46, .3, (.32, .5))
    c.rect(.12, .0, .15, .06, c.lin((0, .03), (0, -.03), METAL), ol(5, "#1f2a33"), radius=.03)
    c.circle(0, 0, .11, c.lin((0, .11), (0, -.11), METAL), ol(5, "#1f2a33"))
    c.ring(0, 0, .075, .055, "#6f8196")
    S["hand_point"] = c.recipe()
    c = C(.3, .42, (.5, .36))
    c.rect(0, .13, .06, .15, c.lin((0, .2), (0, .05), METAL), ol(5, "#1f2a33"), radius=.03)
    c.circle(0, 0, .11, c.lin((0, .11), (0, -.11), METAL), ol(5, "#1f2a33"))
    c.ring(0, 0, .075, .055, "#6f8196")
    S["hand_thumb"] = c.recipe()
    c = C(.5, .3)
    c.rect(0, 0, .38, .16, c.lin((0, .08), (0, -.08), [(0, "#5d6b7a"), (1, "#2c3540")]), ol(5, "#1f2a33"), radius=.07)
    for x in (-.11, 0, .11): c.circle(x, -.01, .035, c.lin((0, .03), (0, -.04), METAL), ol(3, "#1f2a33"))
    S["tread"] = c.recipe()
    # LED face: strokes and blocks in one glowing colour.
    def led(name, w, h, draw):
        c = C(w, h)
        draw(c, LED_GLOW, .07)
        draw(c, LED, .035)
        S[name] = c.recipe()
    led("eye_open", .3, .36, lambda c, col, wd: c.rect(0, 0, .1 + wd, .2 + wd, col, radius=.05))
    led("eye_big", .36, .4, lambda c, col, wd: c.ellipse(0, 0, .08 + wd, .12 + wd, col))
    led("eye_plead", .36, .4, lambda c, col, wd: (c.ellipse(0, 0, .09 + wd, .13 + wd, col), c.circle(-.03, .05, .025, "#ffffff")))
    led("eye_sad", .3, .3, lambda c, col, wd: c.line([(-.08, -.04), (0, .04), (.08, -.04)], wd, col))
    led("eye_half", .3, .2, lambda c, col, wd: c.rect(0, -.01, .16 + wd, .06 + wd * .5, col, radius=.03))
    led("eye_closed", .3, .2, lambda c, col, wd: c.line([(-.08, 0), (.08, 0)], wd, col))
    led("eye_happy", .3, .24, lambda c, col, wd: c.line([(-.08, -.04), (0, .05), (.08, -.04)], wd, col))
    led("eye_squint_l", .26, .26, lambda c, col, wd: c.line([(-.06, .07), (.06, 0), (-.06, -.07)], wd, col))
    led("eye_squint_r", .26, .26, lambda c, col, wd: c.line([(.06, .07), (-.06, 0), (.06, -.07)], wd, col))
    led("eye_dot", .18, .18, lambda c, col, wd: c.rect(0, 0, .03 + wd, .03 + wd, col))
    led("eye_heart", .34, .34, lambda c, col, wd: c.pathd(heart_path(c, 0, 0, .08 + wd * .6), col))
    led("eye_star", .34, .34, lambda c, col, wd: c.star(0, 0, .1 + wd * .6, .045 + wd * .3, 5, col))
    led("mouth_smile", .34, .2, lambda c, col, wd: c.line([(-.1, .03), (-.05, -.02), (.05, -.02), (.1, .03)], wd, col))
    led("mouth_laugh", .36, .26, lambda c, col, wd: c.pathd(c.path().M(-.11, .05).L(.11, .05).L(.06, -.07).L(-.06, -.07).Z(), col))
    led("mouth_o", .24, .24, lambda c, col, wd: c.ring(0, 0, .05 + wd * .5, .03, col))
    led("mouth_frown", .34, .2, lambda c, col, wd: c.line([(-.1, -.03), (-.05, .02), (.05, .02), (.1, -.03)], wd, col))
    led("mouth_wince", .36, .2, lambda c, col, wd: c.line([(-.12, 0), (-.06, .04), (0, -.03), (.06, .04), (.12, 0)], wd, col))
    led("mouth_flat", .3, .14, lambda c, col, wd: c.line([(-.08, 0), (.08, 0)], wd, col))
    led("mouth_smirk", .32, .18, lambda c, col, wd: c.line([(-.08, 0), (.03, -.01), (.09, .04)], wd, col))
    led("mouth_grin", .38, .22, lambda c, col, wd: (c.rect(0, 0, .22 + wd, .07 + wd, col, radius=.03),))
    led("mouth_pout", .24, .16, lambda c, col, wd: c.line([(-.05, -.02), (0, .02), (.05, -.02)], wd, col))
    led("mouth_cat", .3, .18, lambda c, col, wd: c.line([(-.08, .02), (-.04, -.02), (0, .02), (.04, -.02), (.08, .02)], wd, col))
    led("brow", .24, .12, lambda c, col, wd: c.line([(-.06, 0), (.06, 0)], wd, col))
    c = C(.2, .12)
    c.rect(0, 0, .1, .04, "#ff7fb8", radius=.02, opacity=.8)
    S["blush"] = c.recipe()
    return S

def robot():
    S = robot_art()
    r = Rig()
    common_bones(r, hat_y=.54, eye=(.2, .05), brow_y=.22, mouth_y=-.17, face_y=.02, shoulder=(.54, -.05), hand=(.1, -.12))
    r.slot("foot_l", "foot_l", "foot"); r.slot("foot_r", "foot_r", "foot")
    r.slot("antenna", "hat", "antenna")
    r.slot("arm_l", "hand_l", "mitt"); r.slot("arm_r", "hand_r", "mitt")
    r.slot("body", "body", "body")
    r.slot("screen", "face", "screen")
    r.slot("cheek_l", "face", "blush"); r.slot("cheek_r", "face", "blush")
    r.slot("eye_l", "eye_l", "open"); r.slot("eye_r", "eye_r", "open")
    r.slot("brow_l", "brow_l", "brow"); r.slot("brow_r", "brow_r", "brow")
    r.slot("mouth", "mouth", "smile")
    r.slot("glasses", "glasses")
    for f in ("fx1", "fx2", "fx3"): r.slot(f, f)
    g = "char_robot"
    r.att("default", "body", "body", g + "/body")
    r.att("default", "screen", "screen", g + "/screen", y=-.02)
    r.att("default", "antenna", "antenna", g + "/antenna")
    r.att("default", "foot_l", "foot", g + "/tread"); r.att("default", "foot_r", "foot", g + "/tread", sx=-.5)
    r.att("default", "cheek_l", "blush", g + "/blush", x=-.3, y=-.1)
    r.att("default", "cheek_r", "blush", g + "/blush", x=.3, y=-.1)
    r.att("default", "brow_l", "brow", g + "/brow"); r.att("default", "brow_r", "brow", g + "/brow")
    common_face(r, eye_sprites={e: f"{g}/eye_{e}" for e in EYES if e != "squint"} | {"squint": f"{g}/eye_squint"},
                mouth_sprites={m: f"{g}/mouth_{m}" for m in MOUTHS}, eye_scale=1, mouth_scale=1)
    # Robot hands: one sphere for mitt, fist and open; pointer and thumb have a finger.
    for side, sx in (("arm_l", -.5), ("arm_r", .5)):
        for h in HANDS:
            spr = {"point": "hand_point", "thumb": "hand_thumb"}.get(h, "hand")
            r.att("default", side, h, f"{g}/{spr}", sx=sx, sy=.5)

    def extra(name, a):
        wave(a, "hat", 6, period=a.duration / (3 if name in ("run", "hurt", "laugh", "fall") else 1), phase=.6)
    add_animations(r, ["body", "screen"], extra)
    return S, r

# ----------------------------------------------------------------------------- fish
FISH = [(0, "#ffd08a"), (.55, "#ff9a3c"), (1, "#e0601a")]

def fish_art():
    S = {}
    c = C(1.44, 1.26)
    c.pathd(blob_path(c, 0, 0, .64, .55, top=1.0, bottom=1.0), c.rad((-.25, .25), 1.0, FISH), ol(7, "#5a2410"))
    c.ellipse(0, -.3, .42, .22, c.lin((0, -.08), (0, -.52), [(0, "#fff6e6"), (1, "#ffd9a8")]), blend="atop")
    for i, (x, y) in enumerate(((.42, .1), (.5, -.05), (.36, -.12), (.46, .25), (.3, .3))):
        c.arc(x, y, .06, 100, 260, .014, "#c84f14", opacity=.7)
    c.ellipse(-.3, .3, .16, .08, "#ffffff", rot=28, opacity=.45)
    S["body"] = c.recipe()
    fin = [(0, "#ffe066"), (1, "#ff7a2a")]
    c = C(.7, .6, (.1, .5))
    p = c.path().M(0, .04).C(.18, .2, .36, .28, .52, .24).Q(.42, 0, .52, -.24).C(.36, -.28, .18, -.2, 0, -.04).Z()
    c.pathd(p, c.lin((0, .25), (.5, -.25), fin), ol(6, "#5a2410"))
    for a in (-14, 0, 14): c.line([(.06, 0), (.42, 0)], .012, "#d1581c", rot=a, about=(0, 0), opacity=.7)
    S["tail"] = c.recipe()
    c = C(.7, .45, (.5, .12))
    p = c.path().M(-.24, 0).C(-.2, .2, -.05, .32, .2, .3).Q(.12, .18, .24, 0).Z()
    c.pathd(p, c.lin((0, .3), (0, 0), fin), ol(6, "#5a2410"))
    for x in (-.12, 0, .12): c.line([(x, .02), (x + .06, .2)], .012, "#d1581c", opacity=.7)
    S["dorsal"] = c.recipe()
    c = C(.36, .3, (.3, .5))
    p = c.path().M(0, .04).Q(.12, .12, .22, .08).Q(.26, 0, .22, -.08).Q(.12, -.12, 0, -.04).Z()
    c.pathd(p, c.lin((0, .1), (0, -.1), fin), ol(5, "#5a2410"))
    S["fin"] = c.recipe()
    c = C(.36, .36, (.3, .3))
    p = c.path().M(0, .04).Q(.1, .2, .18, .24).Q(.24, .14, .14, .0).Q(.1, -.06, 0, -.04).Z()
    c.pathd(p, c.lin((0, .2), (0, -.05), fin), ol(5, "#5a2410"))
    S["fin_up"] = c.recipe()
    c = C(.4, .26)
    c.ellipse(0, 0, .15, .08, c.lin((0, .08), (0, -.08), fin), ol(5, "#5a2410"))
    S["foot"] = c.recipe()
    c = C(.22, .22)
    c.circle(0, 0, .07, "#d8f4ff", ol(3, "#6fb8e0"), opacity=.7)
    c.circle(-.025, .025, .018, "#ffffff")
    S["bubble"] = c.recipe()
    return S

def fish():
    S = fish_art()
    r = Rig()
    common_bones(r, hat_y=.5, eye=(.22, .08), shoulder=(.55, -.08), hand=(.08, -.06))
    r.bone("tail", "body", .5, -.02)
    r.bone("bubble", "root", -.5, .6)
    r.slot("tail", "tail", "tail")
    r.slot("foot_l", "foot_l", "foot"); r.slot("foot_r", "foot_r", "foot")
    r.slot("dorsal", "hat", "dorsal")
    r.slot("body", "body", "body")
    r.slot("cheek_l", "face", "blush"); r.slot("cheek_r", "face", "blush")
    r.slot("eye_l", "eye_l", "open"); r.slot("eye_r", "eye_r", "open")
    r.slot("brow_l", "brow_l", "brow"); r.slot("brow_r", "brow_r", "brow")
    r.slot("mouth", "mouth", "smile")
    r.slot("glasses", "glasses")
    r.slot("arm_l", "hand_l", "mitt"); r.slot("arm_r", "hand_r", "mitt")
    r.slot("bubble", "bubble", "bubble")
    for f in ("fx1", "fx2", "fx3"): r.slot(f, f)
    g = "char_fish"
    r.att("default", "body", "body", g + "/body")
    r.att("default", "tail", "tail", g + "/tail")
    r.att("default", "dorsal", "dorsal", g + "/dorsal", y=-.04)
    r.att("default", "foot_l", "foot", g + "/foot"); r.att("default", "foot_r", "foot", g + "/foot", sx=-.5)
    r.att("default", "bubble", "bubble", g + "/bubble")
    r.att("default", "cheek_l", "blush", "char_face/blush", x=-.4, y=-.1)
    r.att("default", "cheek_r", "blush", "char_face/blush", x=.4, y=-.1)
    r.att("default", "brow_l", "brow", "char_face/brow"); r.att("default", "brow_r", "brow", "char_face/brow")
    common_face(r)
    # Fins stand in for hands: folded for a fist, raised for pointing and thumbs-up.
    for side, sx in (("arm_l", -.5), ("arm_r", .5)):
        for h in HANDS:
            spr = "fin_up" if h in ("point", "thumb", "open") else "fin"
            r.att("default", side, h, f"{g}/{spr}", sx=sx, sy=.5)

    def extra(name, a):
        fast = name in ("run", "hurt", "laugh", "fall", "wow")
        wave(a, "tail", 14 if fast else 9, period=a.duration / (3 if fast else 2))
        wave(a, "hat", 4, phase=1.0)
        if name in ("idle", "blink", "sad"):
            d = a.duration
            a.att("bubble", [(0, "bubble")])
            a.move("bubble", [(0, 0, 0, LIN), (d, .1, .5, LIN)])
            a.color("bubble", [(0, "#ffffff00"), (d * .2, "#ffffffff"), (d * .8, "#ffffffcc"), (d, "#ffffff00")])
        else:
            a.att("bubble", [(0, None)])
    add_animations(r, ["body", "tail"], extra)
    return S, r

RIGS = {"panther": panther, "robot": robot, "fish": fish}
