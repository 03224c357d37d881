# The animated shop button: a shopping bag on a round button, with coins and a badge.
from art import *
from rig import Rig, Anim
from anims import E, LIN, OUT, IN, BACK

INKS = "#3a1f10"

def art():
    S = {}
    c = C(1.7, 1.7)
    c.circle(0, -.04, .74, "#000000", opacity=.18)
    c.circle(0, 0, .72, c.lin((0, .72), (0, -.72), [(0, "#ffe27a"), (.5, "#ffb42b"), (1, "#f07a12")]), ol(10, INKS))
    c.circle(0, .02, .6, c.lin((0, .6), (0, -.6), [(0, "#fff2b8"), (1, "#ffc443")]), ol(5, "#e08a1c"))
    c.ellipse(-.22, .36, .24, .1, "#ffffff", rot=20, opacity=.5)
    S["button"] = c.recipe()
    c = C(1.2, 1.2)
    c.ring(0, 0, .56, .44, "#fff7c0", opacity=.8)
    c.ring(0, 0, .56, .5, "#ffffff", opacity=.9)
    S["glow"] = c.recipe()
    c = C(.9, 1.0, (.5, .4))
    for s in (-1, 1): c.arc(s * .11, .28, .1, 180, 360, .04, INKS)
    p = c.path().M(-.3, .26).L(.3, .26).L(.36, -.3).Q(.36, -.36, .3, -.36).L(-.3, -.36).Q(-.36, -.36, -.36, -.3).Z()
    c.pathd(p, c.lin((0, .26), (0, -.36), [(0, "#ff7fb0"), (1, "#e0306f")]), ol(8, INKS))
    c.pathd(c.path().M(-.3, .26).L(.3, .26).L(.31, .16).L(-.31, .16).Z(), "#c81e5a", blend="atop")
    c.star(0, -.06, .16, .07, 5, c.lin((0, .1), (0, -.22), [(0, "#fff27a"), (1, "#ffb300")]), ol(5, INKS))
    c.rect(-.22, .0, .06, .3, "#ffffff", opacity=.35, radius=.03)
    S["bag"] = c.recipe()
    c = C(.44, .44)
    c.circle(0, 0, .18, c.lin((0, .18), (0, -.18), [(0, "#ff6b6b"), (1, "#d61f2f")]), ol(6, "#ffffff"))
    c.rect(0, .04, .055, .16, "#ffffff", radius=.027)
    c.circle(0, -.09, .033, "#ffffff")
    S["badge"] = c.recipe()
    return S

def build():
    r = Rig()
    r.mix["default"] = .2
    r.bone("root"); r.bone("button", "root"); r.bone("glow", "root")
    r.bone("bag", "button", 0, -.05)
    r.bone("badge", "button", .5, .5)
    for f in ("fx1", "fx2", "fx3"): r.bone(f, "root")
    r.slot("glow", "glow", None)
    r.slot("button", "button", "button")
    r.slot("bag", "bag", "bag")
    for f in ("fx1", "fx2", "fx3"): r.slot(f, f)
    r.slot("badge", "badge", None)
    r.att("default", "glow", "glow", "char_shop/glow")
    r.att("default", "button", "button", "char_shop/button")
    r.att("default", "bag", "bag", "char_shop/bag")
    r.att("default", "badge", "badge", "char_shop/badge")
    for f in ("fx1", "fx2", "fx3"):
        for n in ("coin", "sparkle", "star"):
            r.att("default", f, n, "char_face/" + n)

    a = Anim(2.0)  # calm: the bag breathes, a sparkle now and then
    a.scale("bag", [(0, 1, 1), (1.0, 1.04, 1.04), (2.0, 1, 1)])
    a.move("bag", [(0, 0, 0), (1.0, 0, .03), (2.0, 0, 0)])
    a.att("fx1", [(0, None), (1.2, "sparkle"), (1.8, None)])
    a.move("fx1", [(1.2, .3, .35)])
    a.scale("fx1", [(1.2, 0, 0, BACK), (1.45, 1, 1), (1.8, 0, 0)])
    r.anim("shop", a)

    a = Anim(1.6)  # a wiggle to catch the eye
    a.rot("bag", [(0, 0), (.8, 0), (.9, 12), (1.0, -10), (1.1, 8), (1.2, -5), (1.3, 0)])
    a.scale("button", [(0, 1, 1), (.8, 1, 1), (.9, 1.08, 1.08), (1.3, 1, 1)])
    a.move("bag", [(0, 0, 0), (.4, 0, .03), (.8, 0, 0)])
    a.att("fx1", [(0, None), (.9, "star"), (1.5, None)])
    a.move("fx1", [(.9, -.35, .4, OUT), (1.5, -.55, .7)])
    a.scale("fx1", [(.9, 0, 0, BACK), (1.05, .8, .8), (1.5, 0, 0)])
    r.anim("shop1", a)

    a = Anim(1.2)  # something is affordable: bounce, glow, coins and a badge
    a.scale("button", [(0, 1, 1), (.15, 1.12, .9, OUT), (.3, .94, 1.08), (.45, 1.04, .98), (.6, 1, 1), (1.2, 1, 1)])
    a.move("bag", [(0, 0, 0), (.15, 0, -.04, OUT), (.35, 0, .12, IN), (.6, 0, 0), (1.2, 0, 0)])
    a.rot("bag", [(0, 0), (.35, -8), (.6, 0)])
    a.att("glow", [(0, "glow")])
    a.scale("glow", [(0, .9, .9, OUT), (.6, 1.25, 1.25), (1.2, .9, .9)])
    a.color("glow", [(0, "#ffffffff"), (.6, "#ffffff33"), (1.2, "#ffffffff")], E)
    a.att("badge", [(0, "badge")])
    a.scale("badge", [(0, 1, 1), (.15, 1.3, 1.3, BACK), (.4, 1, 1), (1.2, 1, 1)])
    a.rot("badge", [(0, 0), (.15, 15), (.3, -10), (.45, 0)])
    for f, x, t0 in (("fx1", -.35, .2), ("fx2", .35, .35), ("fx3", 0, .5)):
        a.att(f, [(0, None), (t0, "coin"), (t0 + .6, None)])
        a.move(f, [(t0, x * .5, .1, OUT), (t0 + .6, x * 1.6, .95)])
        a.scale(f, [(t0, .4, .4, OUT), (t0 + .2, 1, 1)])
        a.color(f, [(t0, "#ffffffff"), (t0 + .4, "#ffffffff"), (t0 + .6, "#ffffff00")])
    r.anim("shop2", a)
    return art(), r
