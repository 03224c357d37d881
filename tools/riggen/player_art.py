from art import *
from geom import *

def base_sprites():
    S = {}
    c = C(1.42, 1.28)
    c.pathd(blob_path(c, 0, 0, BODY_RX, BODY_RY, top=0.9, bottom=1.08), c.rad((-.2, .25), 1.0, [(0, "#ffffff"), (0.5, "#f0f0f0"), (1, "#a9a9a9")]), ol(7, "#3a3340"))
    c.ellipse(0, -.62, .9, .32, "#000000", blend="atop", opacity=.13)
    c.ellipse(.55, .05, .25, .7, "#000000", blend="atop", opacity=.06)
    S["body"] = c.recipe()
    c = C(1.42, 1.28)
    c.ellipse(-.3, .3, .17, .09, "#ffffff", rot=28, opacity=.55)
    c.circle(-.1, .43, .035, "#ffffff", opacity=.6)
    S["shine"] = c.recipe()
    c = C(.46, .28)
    c.ellipse(0, 0, .19, .1, c.lin((0, .1), (0, -.1), [(0, "#ffffff"), (1, "#bdbdbd")]), ol(6, "#3a3340"))
    c.ellipse(-.05, .04, .07, .025, "#ffffff", opacity=.5)
    S["foot"] = c.recipe()
    c = C(1.6, .5)
    c.ellipse(0, 0, .62, .12, "#000000", opacity=.18)
    S["shadow"] = c.recipe()
    return S
