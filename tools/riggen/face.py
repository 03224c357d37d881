from art import *

MOUTH = "#7a2638"
TONGUE = "#ff7b93"
WHITE_GRAD = [(0, "#ffffff"), (1, "#dfe6f0")]

def eye_base(c, rx=.13, ry=.16, px=.015, py=-.02, prx=.085, pry=.11, hl=(.035, .015)):
    c.ellipse(0, 0, rx, ry, c.lin((0, ry), (0, -ry), WHITE_GRAD), ol(5))
    c.ellipse(px, py, prx, pry, c.lin((0, py + pry), (0, py - pry), [(0, "#1b1526"), (1, "#4b3b72")]))
    c.ellipse(px - prx * .35, py + pry * .45, hl[0], hl[0] * 1.1, "#ffffff")
    c.ellipse(px + prx * .45, py - pry * .5, hl[1], hl[1], "#ffffff", opacity=.9)
    return c

def face_sprites():
    S = {}
    S["eye_open"] = eye_base(C(.34, .40)).recipe()
    S["eye_big"] = eye_base(C(.38, .44), .15, .18, .01, -.015, .1, .125, (.048, .022)).recipe()
    c = eye_base(C(.38, .44), .15, .18, .0, -.01, .12, .145, (.055, .026))
    c.circle(.05, .06, .018, "#ffffff")
    c.ellipse(0, -.13, .13, .05, "#8fd6ff", blend="atop", opacity=.75)
    S["eye_plead"] = c.recipe()
    c = eye_base(C(.34, .40), py=.015)
    c.ellipse(0, -.12, .12, .045, "#8fd6ff", blend="atop", opacity=.8)
    S["eye_sad"] = c.recipe()
    c = eye_base(C(.34, .40), px=.01, py=-.035)
    c.rect(0, .115, .34, .15, "#000000", blend="erase")
    c.line([(-.135, .035), (.135, .035)], .034, INK)
    S["eye_half"] = c.recipe()
    S["eye_closed"] = C(.30, .22).arc(0, .05, .1, 25, 155, .034, INK).recipe()
    S["eye_happy"] = C(.30, .22).arc(0, -.06, .1, 205, 335, .036, INK).recipe()
    S["eye_squint_l"] = C(.26, .26).line([(-.075, .075), (.07, 0), (-.075, -.075)], .036, INK).recipe()
    S["eye_squint_r"] = C(.26, .26).line([(.075, .075), (-.07, 0), (.075, -.075)], .036, INK).recipe()
    S["eye_dot"] = C(.12, .14).ellipse(0, 0, .036, .046, INK).recipe()
    c = C(.34, .34)
    c.pathd(heart_path(c, 0, 0, .13), c.lin((0, .13), (0, -.13), [(0, "#ff7a93"), (1, "#e8194b")]), ol(5))
    c.ellipse(-.055, .04, .03, .022, "#ffffff", rot=30, opacity=.9)
    S["eye_heart"] = c.recipe()
    c = C(.34, .34)
    c.star(0, 0, .14, .065, 5, c.lin((0, .14), (0, -.14), [(0, "#fff27a"), (1, "#ffb300")]), ol(5))
    c.circle(-.03, .035, .02, "#ffffff", opacity=.9)
    S["eye_star"] = c.recipe()

    S["brow"] = C(.22, .09).rect(0, 0, .15, .042, INK, radius=.021).recipe()

    S["mouth_smile"] = C(.28, .18).arc(0, .05, .09, 25, 155, .034, INK).recipe()
    c = C(.36, .28)
    c.pathd(c.path().M(-.13, .06).L(.13, .06).Q(.13, -.13, 0, -.13).Q(-.13, -.13, -.13, .06).Z(), MOUTH, ol(5))
    c.ellipse(0, -.095, .075, .05, TONGUE, blend="atop")
    c.rect(0, .045, .22, .04, "#ffffff", blend="atop")
    S["mouth_laugh"] = c.recipe()
    c = C(.2, .22)
    c.ellipse(0, 0, .055, .07, MOUTH, ol(5))
    c.ellipse(0, -.05, .04, .025, TONGUE, blend="atop")
    S["mouth_o"] = c.recipe()
    S["mouth_frown"] = C(.26, .16).arc(0, -.07, .085, 205, 335, .034, INK).recipe()
    c = C(.32, .18)
    c.rect(0, 0, .24, .09, "#ffffff", ol(5), radius=.035)
    for x in (-.06, 0, .06): c.line([(x, .04), (x, -.04)], .012, INK, cap="butt")
    c.line([(-.11, 0), (.11, 0)], .012, INK, cap="butt")
    S["mouth_wince"] = c.recipe()
    S["mouth_flat"] = C(.22, .08).line([(-.065, 0), (.065, 0)], .032, INK).recipe()
    S["mouth_smirk"] = C(.26, .14).line([(-.085, .0), (-.03, -.022), (.03, -.02), (.085, .03)], .032, INK).recipe()
    c = C(.36, .24)
    c.pathd(c.path().M(-.14, .05).L(.14, .05).Q(.125, -.1, 0, -.1).Q(-.125, -.1, -.14, .05).Z(), "#ffffff", ol(5))
    c.line([(-.12, .0), (.12, .0)], .012, "#c9c2cf", cap="butt")
    S["mouth_grin"] = c.recipe()
    S["mouth_pout"] = C(.18, .12).arc(0, -.035, .045, 200, 340, .03, INK).recipe()
    c = C(.24, .14)
    c.arc(-.035, .025, .035, 10, 170, .028, INK)
    c.arc(.035, .025, .035, 10, 170, .028, INK)
    S["mouth_cat"] = c.recipe()

    S["blush"] = C(.2, .12).ellipse(0, 0, .075, .042, "#ff6f91", opacity=.45).recipe()
    c = C(.16, .16)
    c.pathd(heart_path(c, 0, 0, .055), "#ff6f91", opacity=.75)
    S["blush_heart"] = c.recipe()

    # Sunglasses span both eyes (eyes sit 0.21 either side of the face centre).
    c = C(.72, .26)
    lens = lambda x: c.path().M(x - .14, .075).L(x + .14, .075).Q(x + .14, -.1, x, -.1).Q(x - .14, -.1, x - .14, .075).Z()
    for x in (-.2, .2):
        c.pathd(lens(x), c.lin((0, .075), (0, -.1), [(0, "#3f3f70"), (1, "#15152a")]), ol(5))
        c.line([(x - .07, .04), (x - .01, -.03)], .018, "#ffffff", opacity=.55)
    c.line([(-.06, .055), (.06, .055)], .03, INK)
    S["sunglasses"] = c.recipe()
    c = C(.76, .22)
    u = .035
    rows = ["XXXXXXXXXXXXXXXXXXXX", ".XXWWXXXX..XXWWXXXX.", ".XXXWWXXX..XXXWWXXX.", "..XXXXXX....XXXXXX.."]
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch != ".":
                c.rect((i - 9.5) * u, (1.5 - j) * u, u + .002, u + .002, "#111111" if ch == "X" else "#ffffff")
    S["pixel_shades"] = c.recipe()

    S.update(hand_sprites())
    S.update(fx_sprites())
    return S

GLOVE = [(0, "#ffffff"), (1, "#e2d9cc")]

def glove(c, x=0, y=0, r=.115):
    c.circle(x, y, r, c.lin((0, y + r), (0, y - r), GLOVE), ol(6))
    return c

def hand_sprites():
    S = {}
    S["hand_mitt"] = glove(C(.32, .32)).recipe()
    c = C(.34, .44, (.5, .36))
    c.rect(-.01, .14, .075, .16, c.lin((0, .2), (0, .06), GLOVE), ol(6), radius=.037)
    glove(c)
    c.arc(.0, -.01, .06, 300, 360, .014, "#b8ab9a")
    c.line([(-.06, .02), (.05, .02)], .012, "#b8ab9a")
    c.line([(-.06, -.035), (.05, -.035)], .012, "#b8ab9a")
    S["hand_thumb"] = c.recipe()
    c = C(.5, .32, (.32, .5))
    c.rect(.15, .025, .17, .065, c.lin((0, .06), (0, -.01), GLOVE), ol(6), radius=.032)
    glove(c)
    c.line([(-.02, -.03), (.08, -.03)], .012, "#b8ab9a")
    S["hand_point"] = c.recipe()
    c = glove(C(.32, .32))
    for y in (.035, -.025): c.arc(.02, y, .045, 280, 440, .012, "#b8ab9a")
    S["hand_fist"] = c.recipe()
    c = C(.36, .4, (.5, .4))
    for i, a in enumerate((-28, 0, 28)):
        c.rect(0, .13, .06, .14, c.lin((0, .2), (0, .06), GLOVE), ol(6), radius=.03, rot=a, about=(0, 0))
    glove(c)
    S["hand_open"] = c.recipe()
    return S

def fx_sprites():
    S = {}
    c = C(.2, .3, (.5, .35))
    c.pathd(drop_path(c, 0, 0, .06), c.lin((0, .12), (0, -.06), [(0, "#d4f1ff"), (1, "#43adf5")]), ol(4, "#2667a0"))
    c.ellipse(-.02, .0, .014, .022, "#ffffff", opacity=.9)
    S["tear"] = c.recipe()
    c = C(.18, .26, (.5, .35))
    c.pathd(drop_path(c, 0, 0, .05), c.lin((0, .1), (0, -.05), [(0, "#ffffff"), (1, "#9ddcff")]), ol(4, "#3a86c0"))
    S["sweat"] = c.recipe()
    c = C(.3, .3)
    c.pathd(heart_path(c, 0, 0, .12), c.lin((0, .12), (0, -.12), [(0, "#ff8fa6"), (1, "#f0204f")]), ol(5))
    c.ellipse(-.05, .035, .028, .02, "#ffffff", rot=30, opacity=.9)
    S["heart"] = c.recipe()
    c = C(.3, .3)
    c.star(0, 0, .13, .06, 5, c.lin((0, .13), (0, -.13), [(0, "#fff27a"), (1, "#ffb300")]), ol(5))
    S["star"] = c.recipe()
    c = C(.26, .26)
    c.star(0, 0, .12, .028, 4, "#fffbe0")
    c.star(0, 0, .06, .016, 4, "#ffffff")
    S["sparkle"] = c.recipe()
    c = C(.26, .26)
    for sx, sy, a0 in ((1, 1, 90), (-1, 1, 0), (-1, -1, 270), (1, -1, 180)):
        c.arc(sx * .085, sy * .085, .06, a0, a0 + 90, .032, "#ff3b3b")
    S["anger"] = c.recipe()
    c = C(.56, .5, (.5, .4))
    c.line([(-.08, .17), (-.15, .27)], .025, INK)
    c.line([(.08, .17), (.15, .27)], .025, INK)
    c.rect(0, 0, .46, .34, c.lin((0, .17), (0, -.17), [(0, "#6d6a7e"), (1, "#3f3c4f")]), ol(6), radius=.06)
    c.rect(0, 0, .36, .25, c.lin((0, .12), (0, -.12), [(0, "#7fe3ff"), (1, "#2f9fe8")]), radius=.04)
    c.poly([(-.05, .07), (-.05, -.07), (.08, 0)], "#ffffff")
    c.rect(-.11, .07, .08, .04, "#ffffff", opacity=.35, radius=.02, rot=-20)
    S["tv"] = c.recipe()
    c = C(.3, .3)
    c.circle(0, 0, .125, c.lin((0, .125), (0, -.125), [(0, "#ffe36b"), (1, "#f4a300")]), ol(5, "#9a5b00"))
    c.ring(0, 0, .095, .078, "#c98100", opacity=.6)
    c.star(0, 0, .06, .028, 5, "#fff3a8")
    S["coin"] = c.recipe()
    c = C(.6, .24)
    c.ellipse(0, 0, .22, .065, None, {"color": "#ffe38a", "width": 26}, opacity=.35)
    c.ellipse(0, 0, .22, .065, None, {"color": "#ffd23a", "width": 12})
    c.ellipse(0, 0, .22, .065, None, {"color": "#fff6c8", "width": 4})
    S["halo"] = c.recipe()
    c = C(.56, .56)
    c.star(0, 0, .26, .14, 9, c.rad((0, 0), .26, [(0, "#fff8b0"), (1, "#ff8a1f")]), ol(5, "#c2410c"))
    c.star(0, 0, .14, .075, 7, "#ffffff", opacity=.9)
    S["impact"] = c.recipe()
    c = C(.26, .26)
    c.rect(0, 0, .2, .065, "#5be37a", ol(5, "#1d7a3a"), radius=.03)
    c.rect(0, 0, .065, .2, "#5be37a", ol(5, "#1d7a3a"), radius=.03)
    c.rect(0, 0, .19, .055, "#5be37a", radius=.027)
    S["plus"] = c.recipe()
    c = C(.5, .3, (.5, .3))
    for x, y, r in ((-.13, 0, .07), (0, .04, .1), (.14, 0, .075)):
        c.circle(x, y, r, "#f4efe6", ol(4, "#b9ad9c"), opacity=.9)
    S["dust"] = c.recipe()
    return S
