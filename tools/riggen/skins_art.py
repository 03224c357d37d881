from art import *
from geom import *

STEEL = [(0, "#f4f8fc"), (0.5, "#c3ceda"), (1, "#7d8ca0")]
GOLD = [(0, "#fff1a0"), (0.5, "#ffc933"), (1, "#d98a00")]
GOLD_INK = "#8a5200"

def hat_canvas(w=1.3, top=.75, bottom=-.15):
    h = top - bottom
    return C(w, h, (.5, -bottom / h))

def body_canvas():
    return C(1.42, 1.28)

def dome(c, rim_y, rim_w, top, fill, outline=ol(6)):
    p = c.path().M(-rim_w, rim_y).C(-rim_w, rim_y + (top - rim_y) * .8, -rim_w * .55, top, 0, top)
    p.C(rim_w * .55, top, rim_w, rim_y + (top - rim_y) * .8, rim_w, rim_y).Z()
    return c.pathd(p, fill, outline)

def band(c, y0, y1, fill, shrink=.96, outline=None, **kw):
    """A horizontal band across the pebble between heights y0 < y1 (relative to the body)."""
    n = 8
    left = [(-half_width(y0 + (y1 - y0) * i / n, shrink), y0 + (y1 - y0) * i / n) for i in range(n + 1)]
    right = [(-x, y) for x, y in reversed(left)]
    return c.poly(left + right, fill, outline, **kw)

def knight_helmet():
    c = hat_canvas(1.3, .95, -.5)
    # Plume first, behind the dome.
    p = c.path().M(-.04, .2).C(-.1, .55, .05, .85, .38, .8).C(.22, .72, .2, .6, .3, .52).C(.16, .5, .14, .38, .16, .2).Z()
    c.pathd(p, c.lin((0, .8), (0, .2), [(0, "#ff6b7d"), (1, "#c81e3a")]), ol(6))
    c.line([(.02, .3), (.1, .55), (.28, .74)], .02, "#ff9aa7", opacity=.8)
    for sgn in (-1, 1):
        p = c.path().M(sgn * .53, .0).C(sgn * .6, -.12, sgn * .6, -.28, sgn * .56, -.4).Q(sgn * .5, -.44, sgn * .44, -.36).C(sgn * .46, -.22, sgn * .45, -.1, sgn * .38, .0).Z()
        c.pathd(p, c.lin((sgn * .6, 0), (sgn * .4, -.3), STEEL), ol(6))
        c.circle(sgn * .5, -.2, .022, "#5c6b80")
    dome(c, -.02, .5, .27, c.lin((-.3, .27), (.3, -.02), STEEL))
    c.line([(0, .26), (0, .0)], .035, "#ffffff", opacity=.55)
    c.rect(0, -.02, 1.06, .1, c.lin((0, .03), (0, -.07), STEEL), ol(6), radius=.05)
    c.circle(-.36, -.02, .022, "#5c6b80", repeat={"count": 5, "step": [c.s(.18), 0]})
    c.ellipse(-.22, .16, .08, .04, "#ffffff", rot=25, opacity=.7)
    return c.recipe()

def sprout():
    c = hat_canvas(1.0, .75, -.05)
    c.line([(0, .12), (.0, .25), (.03, .36)], .035, "#3f8f2f")
    for (x, y, rot, rx) in ((-.14, .4, 25, .15), (.17, .45, -30, .13)):
        c.ellipse(x, y, rx, .065, c.lin((x, y + .07), (x, y - .07), [(0, "#9be86b"), (1, "#3fae3a")]), ol(5), rot=rot)
        c.line([(x - rx * .7 * (1 if x < 0 else -1) * -1, y - .0), (x + rx * .6 * (1 if x < 0 else -1) * -1, y)], .012, "#2f7a28", rot=rot, about=(x, y))
    return c.recipe()

def moss_pattern():
    c = body_canvas()
    for x, y, r in ((-.38, -.25, .09), (.4, .05, .07), (.28, -.42, .06), (-.2, .38, .05), (.45, -.22, .045), (-.46, .12, .05)):
        c.circle(x, y, r, "#4f9e3a", opacity=.55)
        c.circle(x + r * .5, y + r * .3, r * .4, "#3f8530", opacity=.5)
    return c.recipe()

def viking_helmet():
    c = hat_canvas(1.7, .75, -.15)
    for s in (-1, 1):
        p = c.path().M(s * .42, .02).C(s * .6, .05, s * .74, .2, s * .72, .52).C(s * .66, .36, s * .56, .22, s * .38, .2).Z()
        c.pathd(p, c.lin((0, .5), (0, 0), [(0, "#fffaf0"), (1, "#d8c49a")]), ol(6))
        c.line([(s * .5, .07), (s * .55, .2)], .014, "#b39f76")
    dome(c, -.02, .5, .27, c.lin((-.3, .27), (.3, -.02), [(0, "#e9e4dc"), (0.5, "#b9b1a6"), (1, "#7b7164")]))
    c.rect(0, .13, .08, .26, c.lin((0, .26), (0, 0), GOLD), ol(5, GOLD_INK), radius=.03)
    c.rect(0, -.02, 1.06, .11, c.lin((0, .04), (0, -.08), GOLD), ol(6, GOLD_INK), radius=.05)
    c.circle(-.38, -.02, .022, "#a86a00", repeat={"count": 5, "step": [c.s(.19), 0]})
    return c.recipe()

def freckles():
    c = body_canvas()
    for x, y in ((-.36, -.08), (-.3, -.13), (-.4, -.15), (.36, -.08), (.3, -.13), (.4, -.15)):
        c.circle(x, y, .018, "#b8652a", opacity=.7)
    return c.recipe()

def bow():
    c = hat_canvas(1.1, .7, -.05)
    x0, y0 = .2, .2
    red = lambda a, b: c.lin((0, a), (0, b), [(0, "#ff7fb0"), (1, "#e0306f")])
    for s in (-1, 1):
        p = c.path().M(x0, y0).C(x0 + s * .15, y0 + .28, x0 + s * .36, y0 + .2, x0 + s * .32, y0 + .02).C(x0 + s * .3, y0 - .14, x0 + s * .12, y0 - .1, x0, y0).Z()
        c.pathd(p, red(y0 + .25, y0 - .12), ol(6))
        for dx, dy in ((.17, .09), (.24, -.02), (.13, -.03)):
            c.circle(x0 + s * dx, y0 + dy, .022, "#ffffff", opacity=.85)
    c.ellipse(x0, y0, .07, .075, red(y0 + .07, y0 - .07), ol(6))
    return c.recipe()

def wizard_hat():
    c = hat_canvas(1.5, 1.25, -.2)
    blue = c.lin((-.3, .9), (.3, 0), [(0, "#6a6ff2"), (1, "#2c2a8a")])
    c.ellipse(0, 0, .66, .13, c.lin((0, .1), (0, -.12), [(0, "#5558d8"), (1, "#25236e")]), ol(6))
    p = c.path().M(-.4, .04).C(-.3, .4, -.15, .85, .1, 1.02).C(.25, 1.1, .4, 1.02, .46, .9).C(.3, .92, .22, .85, .2, .75).C(.25, .5, .35, .25, .4, .04).Z()
    c.pathd(p, blue, ol(6))
    c.pathd(c.path().M(-.39, .07).L(.4, .07).L(.37, .17).L(-.36, .17).Z(), c.lin((0, .17), (0, .07), GOLD), ol(4, GOLD_INK))
    c.star(-.08, .45, .07, .03, 5, "#ffe14d")
    c.star(.14, .3, .045, .02, 5, "#ffe14d")
    c.star(.05, .68, .04, .018, 5, "#ffe14d")
    c.circle(.46, .9, .05, "#ffe14d", ol(4, GOLD_INK))
    return c.recipe()

def cape(colour_top, colour_bottom, trim=None, stars=False):
    c = C(1.9, 1.3, (.5, .88))  # pivot at the cape bone: shoulders
    p = c.path().M(-.42, .05).C(-.62, -.2, -.82, -.6, -.86, -.95).Q(-.6, -1.02, -.43, -.95).Q(-.22, -1.03, 0, -.96)
    p.Q(.22, -1.03, .43, -.95).Q(.6, -1.02, .86, -.95).C(.82, -.6, .62, -.2, .42, .05).Z()
    c.pathd(p, c.lin((0, .05), (0, -1.0), [(0, colour_top), (1, colour_bottom)]), ol(6))
    c.pathd(c.path().M(-.5, -.2).Q(-.62, -.6, -.66, -.93).L(-.58, -.95).Q(-.5, -.6, -.42, -.25).Z(), "#000000", opacity=.12)
    c.pathd(c.path().M(.5, -.2).Q(.62, -.6, .66, -.93).L(.58, -.95).Q(.5, -.6, .42, -.25).Z(), "#000000", opacity=.12)
    if trim:
        c.line([(-.85, -.96), (-.6, -1.0), (-.43, -.95), (-.22, -1.0), (0, -.96), (.22, -1.0), (.43, -.95), (.6, -1.0), (.85, -.96)], .07, trim)
        for x in (-.7, -.35, 0, .35, .7): c.ellipse(x, -.97, .018, .03, INK)
    if stars:
        for x, y in ((-.7, -.7), (.72, -.55), (-.6, -.3), (.62, -.85)):
            c.star(x, y, .05, .022, 5, "#ffe14d", opacity=.9)
    return c.recipe()

def antennae():
    c = hat_canvas(1.0, .8, -.05)
    for s in (-1, 1):
        c.line([(s * .1, .12), (s * .16, .35), (s * .26, .52)], .03, INK)
        c.circle(s * .27, .55, .06, c.lin((0, .61), (0, .49), [(0, "#5a5470"), (1, "#1c1726")]), ol(4))
        c.circle(s * .25, .57, .018, "#ffffff", opacity=.8)
    return c.recipe()

def bee_stripes():
    c = body_canvas()
    band(c, .4, .48, "#2b2233", .93, opacity=.88)
    band(c, -.36, -.26, "#2b2233", .95, opacity=.88)
    band(c, -.54, -.46, "#2b2233", .93, opacity=.88)
    return c.recipe()

def wing(colour, edge, feather=False):
    c = C(.7, .62, (.85, .3))
    if feather:
        for i, (a, r) in enumerate(((10, .34), (35, .3), (60, .24))):
            c.ellipse(-.25, .08, r, .1, c.lin((0, .18), (0, -.02), [(0, "#ffffff"), (1, colour)]), ol(5, edge), rot=a, about=(0, 0))
    else:
        c.ellipse(-.22, .12, .26, .16, colour, ol(4, edge), rot=25, opacity=.8)
        c.ellipse(-.2, -.08, .18, .1, colour, ol(4, edge), rot=-15, opacity=.8)
        c.line([(-.05, .03), (-.35, .2)], .01, edge, opacity=.6)
    return c.recipe()

def bat_wing():
    c = C(.8, .7, (.85, .35))
    p = c.path().M(0, 0).L(-.2, .3).L(-.6, .24).Q(-.5, .12, -.6, .02).Q(-.46, -.02, -.48, -.14).Q(-.32, -.06, -.22, -.16).Q(-.12, -.04, 0, -.06).Z()
    c.pathd(p, c.lin((0, .3), (0, -.16), [(0, "#3fd19c"), (1, "#137a5a")]), ol(5))
    c.line([(-.2, .3), (-.58, .04)], .014, "#0d5a42")
    c.line([(-.2, .3), (-.46, -.12)], .014, "#0d5a42")
    return c.recipe()

def stinger():
    c = C(.4, .3, (.15, .5))
    c.poly([(0, .06), (.22, 0), (0, -.06)], c.lin((0, .06), (0, -.06), [(0, "#5a5470"), (1, "#1c1726")]), ol(4))
    return c.recipe()

def dragon_tail():
    c = C(.9, .6, (.1, .6))
    p = c.path().M(0, .08).C(.25, .1, .4, -.05, .55, .05).L(.5, -.05).C(.38, -.18, .2, -.05, 0, -.08).Z()
    c.pathd(p, c.lin((0, .1), (0, -.1), [(0, "#3fd19c"), (1, "#168a63")]), ol(5))
    c.poly([(.5, .05), (.72, .2), (.66, -.02), (.7, -.14), (.52, -.06)], c.lin((0, .2), (0, -.14), [(0, "#ff9b5c"), (1, "#e0472a")]), ol(5))
    return c.recipe()

def hero_mask():
    c = C(.9, .44, (.5, .5))
    p = c.path().M(-.43, .03).Q(-.39, .2, -.23, .2).Q(-.09, .2, 0, .12).Q(.09, .2, .23, .2).Q(.39, .2, .43, .03).Q(.39, -.16, .23, -.17).Q(.09, -.17, 0, -.08).Q(-.09, -.17, -.23, -.17).Q(-.39, -.16, -.43, .03).Z()
    c.pathd(p, c.lin((0, .16), (0, -.13), [(0, "#ff5a5a"), (1, "#c01f2f")]), ol(6))
    for s in (-1, 1): c.ellipse(s * EYE_X, 0, .13 * EYE_SCALE, .125 * EYE_SCALE, "#000000", blend="erase")
    for s in (-1, 1): c.ellipse(s * EYE_X, 0, .13 * EYE_SCALE, .125 * EYE_SCALE, None, ol(4))
    c.line([(-.41, .04), (-.44, .1)], .03, "#c01f2f")
    return c.recipe()

def hero_emblem():
    c = body_canvas()
    c.circle(0, -.4, .1, c.lin((0, -.3), (0, -.5), GOLD), ol(5, GOLD_INK))
    c.poly([(.02, -.32), (-.05, -.41), (0, -.41), (-.03, -.49), (.05, -.39), (0, -.39)], "#c01f2f")
    return c.recipe()

def beanie():
    c = hat_canvas(1.2, .8, -.1)
    dome(c, .02, .5, .3, c.lin((0, .3), (0, 0), [(0, "#5fd6c8"), (1, "#1f9486")]))
    for x in (-.3, -.15, 0, .15, .3): c.line([(x * .9, .27 - abs(x) * .3), (x, .08)], .018, "#1a7a6f", opacity=.6)
    c.rect(0, .02, 1.04, .13, c.lin((0, .08), (0, -.05), [(0, "#ffffff"), (1, "#d6e4ea")]), ol(6), radius=.06)
    c.circle(0, .38, .09, c.rad((-.02, .4), .1, [(0, "#ffffff"), (1, "#d6e4ea")]), ol(5))
    return c.recipe()

def scarf(colour, dark):
    c = C(1.3, .6, (.5, .7))
    w = half_width(NECK_Y) * 1.04
    p = c.path().M(-w, .06).Q(0, -.06, w, .06).L(w, -.06).Q(0, -.18, -w, -.06).Z()
    c.pathd(p, c.lin((0, .06), (0, -.12), [(0, colour), (1, dark)]), ol(6))
    c.rect(.22, -.2, .13, .26, c.lin((0, -.07), (0, -.33), [(0, colour), (1, dark)]), ol(6), radius=.04, rot=-8)
    for y in (-.16, -.24): c.line([(.16, y), (.28, y - .02)], .02, "#ffffff", opacity=.6)
    return c.recipe()

def carrot():
    c = C(.3, .16, (.25, .5))
    c.poly([(0, .045), (.2, -.005), (0, -.045)], c.lin((0, .045), (0, -.045), [(0, "#ffac4d"), (1, "#e86a10")]), ol(4))
    return c.recipe()

def headband():
    c = hat_canvas(1.2, .5, -.15)
    w = half_width(HAT_Y - .03)
    c.pathd(c.path().M(-w - .02, .04).Q(0, .1, w + .02, .04).L(w + .02, -.07).Q(0, -.01, -w - .02, -.07).Z(),
            c.lin((0, .08), (0, -.06), [(0, "#ff5a5a"), (1, "#b3162a")]), ol(6))
    c.rect(0, .015, .22, .12, c.lin((0, .07), (0, -.05), STEEL), ol(5), radius=.02)
    c.arc(0, .015, .03, 0, 300, .012, "#5c6b80")
    return c.recipe()

def headband_tails():
    c = C(.7, .5, (.1, .75))
    for dy, a in ((0, 0), (-.05, -18)):
        p = c.path().M(0, .02 + dy).C(.15, .06 + dy, .3, -.04 + dy, .5, .02 + dy).L(.48, -.06 + dy).C(.3, -.12 + dy, .15, -.02 + dy, 0, -.05 + dy).Z()
        c.pathd(p, c.lin((0, .06), (0, -.1), [(0, "#ff5a5a"), (1, "#b3162a")]), ol(5), rot=a, about=(0, 0))
    return c.recipe()

def ninja_hood():
    c = body_canvas()
    c.ellipse(0, FACE_Y - .02, .43, .33, c.lin((0, .3), (0, -.3), [(0, "#ffe2c4"), (1, "#f2c59a")]), ol(5, "#1d2030"))
    return c.recipe()

def cowboy_hat():
    c = hat_canvas(1.7, .7, -.15)
    brown = lambda a, b: c.lin((0, a), (0, b), [(0, "#b0733f"), (1, "#6b3e1c")])
    p = c.path().M(-.8, .12).Q(-.6, -.06, 0, -.06).Q(.6, -.06, .8, .12).Q(.6, .06, 0, .06).Q(-.6, .06, -.8, .12).Z()
    c.pathd(p, brown(.12, -.06), ol(6))
    p = c.path().M(-.36, .04).C(-.4, .3, -.32, .5, -.16, .48).Q(0, .4, .16, .48).C(.32, .5, .4, .3, .36, .04).Z()
    c.pathd(p, brown(.5, .04), ol(6))
    c.pathd(c.path().M(-.37, .08).L(.37, .08).L(.37, .16).L(-.37, .16).Z(), "#3b2210")
    c.star(0, .12, .05, .02, 5, "#ffd23a")
    return c.recipe()

def bandana():
    c = C(1.3, .6, (.5, .7))
    w = half_width(NECK_Y) * 1.03
    p = c.path().M(-w, .06).Q(0, -.04, w, .06).L(.1, -.28).Q(0, -.34, -.1, -.28).Z()
    c.pathd(p, c.lin((0, .06), (0, -.3), [(0, "#ff5a4f"), (1, "#b81f1f")]), ol(6))
    for x, y in ((-.3, .0), (0, -.1), (.28, .0), (-.12, -.02), (.13, -.03), (0, -.22)):
        c.circle(x, y, .018, "#ffffff", opacity=.9)
    return c.recipe()

def crown():
    c = hat_canvas(1.1, .75, -.1)
    p = c.path().M(-.34, .06).L(-.4, .42).L(-.2, .26).L(0, .5).L(.2, .26).L(.4, .42).L(.34, .06).Z()
    c.pathd(p, c.lin((0, .5), (0, .06), GOLD), ol(6, GOLD_INK))
    c.rect(0, .1, .74, .12, c.lin((0, .16), (0, .04), GOLD), ol(6, GOLD_INK), radius=.03)
    for x, col in ((-.2, "#3fb0ff"), (0, "#ff3b5c"), (.2, "#3fe08a")):
        c.circle(x, .1, .035, col, ol(3, GOLD_INK))
    for x, y in ((-.4, .42), (0, .5), (.4, .42)):
        c.circle(x, y, .035, "#fff6d0", ol(3, GOLD_INK))
    return c.recipe()

def ermine_collar():
    c = C(1.3, .5, (.5, .6))
    w = half_width(NECK_Y) * 1.05
    p = c.path().M(-w, .08).Q(0, -.08, w, .08).L(w, -.04).Q(0, -.2, -w, -.04).Z()
    c.pathd(p, c.lin((0, .08), (0, -.12), [(0, "#ffffff"), (1, "#dcd6e6")]), ol(6))
    for x in (-.36, -.12, .12, .36): c.ellipse(x, .0 - abs(x) * -.1 - .03, .016, .028, INK)
    c.circle(0, -.08, .05, c.lin((0, -.03), (0, -.13), GOLD), ol(4, GOLD_INK))
    return c.recipe()

def tricorn():
    c = hat_canvas(1.5, .7, -.15)
    p = c.path().M(-.68, .12).Q(-.5, .02, 0, .0).Q(.5, .02, .68, .12).Q(.5, .62, .3, .4).Q(0, .56, -.3, .4).Q(-.5, .62, -.68, .12).Z()
    c.pathd(p, c.lin((0, .55), (0, 0), [(0, "#4a4458"), (1, "#17131f")]), ol(6))
    c.pathd(c.path().M(-.66, .13).Q(-.5, .06, 0, .04).Q(.5, .06, .66, .13).L(.6, .18).Q(.4, .12, 0, .1).Q(-.4, .12, -.6, .18).Z(), c.lin((0, .1), (0, 0), GOLD))
    c.circle(0, .26, .07, "#ffffff", ol(3))
    for s in (-1, 1): c.circle(s * .026, .27, .016, INK)
    c.line([(-.1, .13), (.1, .2)], .025, "#ffffff")
    c.line([(.1, .13), (-.1, .2)], .025, "#ffffff")
    return c.recipe()

def eyepatch():
    c = C(1.1, .5, (.5, .5))
    c.line([(-.5, .22), (EYE_X, 0), (.5, -.12)], .03, INK)
    c.ellipse(EYE_X, 0, .16 * EYE_SCALE, .17 * EYE_SCALE, c.lin((0, .16), (0, -.16), [(0, "#3d3549"), (1, "#120e18")]), ol(5))
    return c.recipe()

def glass_dome():
    c = C(1.8, 1.7, (.5, .64))   # pivot at the hat bone; the dome is centred on the body
    cy = -.40 + .02
    c.circle(0, cy, .8, c.rad((-.25, cy + .3), .9, [(0, "#ffffff"), (1, "#aee6ff")]), opacity=.22)
    c.circle(0, cy, .8, None, ol(10, "#d7e3ee"))
    c.circle(0, cy, .8, None, ol(4, "#7f93a8"))
    c.arc(0, cy, .68, 200, 250, .05, "#ffffff", opacity=.75)
    c.arc(0, cy, .68, 262, 272, .05, "#ffffff", opacity=.75)
    return c.recipe()

def astro_pattern():
    c = body_canvas()
    band(c, -.42, -.34, "#ff8c3a", .97, ol(4, "#a34a12"))
    c.circle(-.25, -.22, .075, c.lin((0, -.15), (0, -.3), [(0, "#5b8cff"), (1, "#2446b8")]), ol(4))
    c.arc(-.25, -.22, .05, 150, 330, .018, "#ff4d4d")
    c.rect(.27, -.23, .13, .08, "#d7dde6", ol(4), radius=.015)
    c.circle(.23, -.23, .014, "#ff4d4d")
    c.circle(.29, -.23, .014, "#3fe08a")
    return c.recipe()

def oxygen_tank():
    c = C(.4, .7, (.3, .6))
    c.rect(0, 0, .2, .5, c.lin((-.1, 0), (.1, 0), [(0, "#c5ced8"), (0.4, "#f4f7fa"), (1, "#8d9aa8")]), ol(5), radius=.09)
    c.rect(0, .28, .08, .06, "#ff8c3a", ol(4))
    return c.recipe()

def dragon_horns():
    c = hat_canvas(1.2, .7, -.05)
    for s in (-1, 1):
        p = c.path().M(s * .2, .1).C(s * .22, .3, s * .3, .42, s * .42, .5).C(s * .36, .34, s * .36, .2, s * .36, .06).Z()
        c.pathd(p, c.lin((0, .5), (0, .06), [(0, "#fffaf0"), (1, "#e0c79a")]), ol(5))
    for x, y in ((-.08, .17), (.08, .17)):
        c.poly([(x - .05, y - .05), (x, y + .07), (x + .05, y - .05)], "#ff8c3a", ol(4))
    return c.recipe()

def dragon_belly():
    c = body_canvas()
    c.ellipse(0, -.37, .3, .21, c.lin((0, -.16), (0, -.58), [(0, "#fff6d6"), (1, "#f2d79a")]), ol(4, "#1d6b52"))
    for y in (-.3, -.4, -.5): c.line([(-half_width(y, .4) * .9 + .02, y), (half_width(y, .4) * .9 - .02, y)], .012, "#c9a867")
    return c.recipe()

def toque():
    c = hat_canvas(1.2, 1.0, -.1)
    c.rect(0, .12, .6, .22, c.lin((0, .23), (0, .01), [(0, "#ffffff"), (1, "#dfe3ea")]), ol(6), radius=.04)
    for x, y, r in ((-.2, .42, .18), (.2, .42, .18), (0, .56, .22)):
        c.circle(x, y, r, c.rad((x - .05, y + .06), r * 1.3, [(0, "#ffffff"), (1, "#dde2ea")]), ol(6))
    c.rect(0, .3, .56, .08, "#ffffff")
    c.line([(-.15, .05), (-.15, .2)], .012, "#c5cbd6")
    c.line([(.15, .05), (.15, .2)], .012, "#c5cbd6")
    return c.recipe()

def mustache():
    c = C(.5, .2, (.5, .5))
    for s in (-1, 1):
        p = c.path().M(0, .03).C(s * .06, .07, s * .14, .06, s * .17, .0).C(s * .2, -.03, s * .22, .02, s * .21, .04)
        p.C(s * .24, .0, s * .2, -.06, s * .14, -.04).C(s * .08, -.03, s * .04, -.02, 0, -.02).Z()
        c.pathd(p, "#2b2233", ol(3, "#120e18"))
    return c.recipe()

def neckerchief():
    c = C(1.3, .5, (.5, .7))
    w = half_width(NECK_Y) * 1.03
    p = c.path().M(-w, .06).Q(0, -.05, w, .06).L(w, -.04).Q(0, -.15, -w, -.04).Z()
    c.pathd(p, c.lin((0, .06), (0, -.1), [(0, "#ff5a4f"), (1, "#b81f1f")]), ol(6))
    c.poly([(-.05, -.08), (.05, -.08), (.09, -.24), (-.09, -.24)], c.lin((0, -.08), (0, -.24), [(0, "#ff5a4f"), (1, "#b81f1f")]), ol(5))
    return c.recipe()

def panda_ears():
    c = hat_canvas(1.3, .6, -.05)
    for s in (-1, 1):
        c.circle(s * .36, .18, .14, c.rad((s * .36 - .03, .22), .16, [(0, "#4a4458"), (1, "#17131f")]), ol(5))
        c.circle(s * .36, .18, .06, "#5a5268")
    return c.recipe()

def panda_patches():
    c = body_canvas()
    for s in (-1, 1):
        c.ellipse(s * (EYE_X + .02), FACE_Y + EYE_Y - .02, .2, .23, c.lin((0, .2), (0, -.2), [(0, "#3b3548"), (1, "#17131f")]), rot=s * -28)
    return c.recipe()

def party_hat():
    c = hat_canvas(1.0, 1.0, -.05)
    c.poly([(-.26, .08), (.26, .08), (.04, .7)], c.lin((0, .7), (0, .08), [(0, "#ffe14d"), (1, "#ffb300")]), ol(6), rot=-12, about=(0, .1))
    for y0 in (.18, .36, .54):
        w0 = .26 * (1 - (y0 - .08) / .62)
        w1 = .26 * (1 - (y0 + .08 - .08) / .62)
        c.poly([(-w0 + .022 * (y0 - .08) / .1, y0), (w0 + .01, y0), (w1 + .02, y0 + .08), (-w1 + .03 * (y0 - .08) / .1, y0 + .08)], "#ff4f9a", rot=-12, about=(0, .1), opacity=.95)
    c.circle(.17, .69, .08, c.rad((.15, .71), .09, [(0, "#8ff0ff"), (1, "#29b6e0")]), ol(5))
    return c.recipe()

def confetti():
    c = body_canvas()
    cols = ["#ff4f9a", "#ffd23a", "#3fe08a", "#ffffff", "#8a6bff"]
    pts = [(-.42, .2), (.44, .22), (-.35, -.3), (.38, -.32), (-.18, -.45), (.18, -.5), (0, .42), (-.48, -.05), (.5, -.08), (.1, -.4)]
    for i, (x, y) in enumerate(pts):
        if i % 2: c.circle(x, y, .025, cols[i % 5])
        else: c.rect(x, y, .05, .025, cols[i % 5], rot=(i * 37) % 90 - 45)
    return c.recipe()

def bowtie():
    c = C(.6, .3)
    for s in (-1, 1):
        c.poly([(0, 0), (s * .2, .1), (s * .2, -.1)], c.lin((0, .1), (0, -.1), [(0, "#ff5a5a"), (1, "#b3162a")]), ol(5))
        c.circle(s * .12, .02, .018, "#ffffff")
        c.circle(s * .15, -.04, .015, "#ffffff")
    c.rect(0, 0, .07, .09, "#d62839", ol(4), radius=.02)
    return c.recipe()

def kabuto():
    c = hat_canvas(1.5, .95, -.22)
    for s in (-1, 1):
        p = c.path().M(s * .08, .22).C(s * .2, .4, s * .34, .6, s * .46, .82).C(s * .28, .68, s * .16, .5, s * .02, .3).Z()
        c.pathd(p, c.lin((0, .8), (0, .2), GOLD), ol(5, GOLD_INK))
    for s in (-1, 1):
        p = c.path().M(s * .46, .0).Q(s * .66, -.06, s * .66, -.2).L(s * .5, -.2).Q(s * .5, -.1, s * .4, -.06).Z()
        c.pathd(p, c.lin((0, 0), (0, -.2), [(0, "#4a4458"), (1, "#17131f")]), ol(5))
    dome(c, -.02, .5, .28, c.lin((-.3, .28), (.3, -.02), [(0, "#5a5268"), (0.5, "#2c2636"), (1, "#120e18")]))
    c.rect(0, -.02, 1.06, .1, c.lin((0, .03), (0, -.07), GOLD), ol(5, GOLD_INK), radius=.04)
    c.circle(0, .12, .07, c.lin((0, .19), (0, .05), GOLD), ol(4, GOLD_INK))
    c.ellipse(-.22, .18, .08, .035, "#ffffff", rot=25, opacity=.35)
    return c.recipe()

def samurai_armour():
    c = body_canvas()
    for y0 in (-.52, -.42, -.32):
        band(c, y0, y0 + .09, "#8c1f1f", .97, ol(3, "#4a0f0f"), opacity=.95)
        w = half_width(y0 + .045, .9)
        for i in range(7):
            x = -w + (2 * w) * (i + .5) / 7
            c.circle(x, y0 + .045, .012, "#ffd23a")
    return c.recipe()

def angel_halo():
    c = hat_canvas(.9, .6, .1)
    c.ellipse(0, .3, .26, .075, None, {"color": "#fff0a0", "width": 30}, opacity=.35)
    c.ellipse(0, .3, .26, .075, None, {"color": "#ffcf2e", "width": 14})
    c.ellipse(0, .3, .26, .075, None, {"color": "#fff7d0", "width": 4})
    return c.recipe()

def skin_sprites():
    S = {
        "knight_helmet": knight_helmet(),
        "sprout": sprout(), "moss": moss_pattern(),
        "viking_helmet": viking_helmet(), "freckles": freckles(),
        "bow": bow(),
        "wizard_hat": wizard_hat(), "wizard_cape": cape("#5a5fe0", "#25236e", stars=True),
        "antennae": antennae(), "bee_stripes": bee_stripes(), "bee_wing": wing("#dff6ff", "#6aa8c8"), "stinger": stinger(),
        "hero_cape": cape("#ff4f4f", "#a8141f"), "hero_mask": hero_mask(), "hero_emblem": hero_emblem(),
        "beanie": beanie(), "scarf": scarf("#ff5a5a", "#b3162a"), "carrot": carrot(),
        "headband": headband(), "headband_tails": headband_tails(), "ninja_hood": ninja_hood(),
        "cowboy_hat": cowboy_hat(), "bandana": bandana(),
        "crown": crown(), "royal_cape": cape("#9b4dff", "#4b1a9a", trim="#ffffff"), "ermine": ermine_collar(),
        "tricorn": tricorn(), "eyepatch": eyepatch(),
        "glass_dome": glass_dome(), "astro_suit": astro_pattern(), "oxygen_tank": oxygen_tank(),
        "dragon_horns": dragon_horns(), "dragon_wing": bat_wing(), "dragon_tail": dragon_tail(), "dragon_belly": dragon_belly(),
        "toque": toque(), "mustache": mustache(), "neckerchief": neckerchief(),
        "panda_ears": panda_ears(), "panda_patches": panda_patches(),
        "party_hat": party_hat(), "confetti": confetti(), "bowtie": bowtie(),
        "kabuto": kabuto(), "samurai_armour": samurai_armour(),
        "halo": angel_halo(), "angel_wing": wing("#eef4ff", "#8fa3c8", feather=True),
    }
    return S
