# The character animations, shared by the main rig and the three separate rigs. They name
# the common bones and slots; rig-specific extras (tails, antennae, fins) are added by the
# rig's own `extra(name, anim, duration)`.
from rig import Anim

E = "easeInOut"
LIN = "linear"
STEP = "stepped"
OUT = "easeOut"
IN = "easeIn"
BACK = "backOut"

def face(a, t, eyes=None, mouth=None):
    if eyes:
        l, r = (eyes, eyes) if isinstance(eyes, str) else eyes
        a.att("eye_l", [(t, l)]); a.att("eye_r", [(t, r)])
    if mouth: a.att("mouth", [(t, mouth)])

def brows(a, keys, curve=E):
    a.rot("brow_l", [(k[0], k[1], curve) for k in keys])
    a.rot("brow_r", [(k[0], -k[1], curve) for k in keys])
    a.move("brow_l", [(k[0], 0, k[2], curve) for k in keys])
    a.move("brow_r", [(k[0], 0, k[2], curve) for k in keys])

def arms(a, keys, curve=E):
    """(t, raiseL, raiseR) in degrees about the shoulders."""
    a.rot("arm_l", [(k[0], -k[1], k[3] if len(k) > 3 else curve) for k in keys])
    a.rot("arm_r", [(k[0], k[2], k[3] if len(k) > 3 else curve) for k in keys])

def hands(a, t, l=None, r=None):
    if l: a.att("arm_l", [(t, l)])
    if r: a.att("arm_r", [(t, r)])

def squash(a, keys, curve=E):
    a.scale("hip", [(k[0], k[1], k[2], k[3] if len(k) > 3 else curve) for k in keys])

def fx(a, slot, sprite, shown, path, scale=None, fade=None, curve=E):
    """Show `sprite` on an effect slot from shown[0] to shown[1], moving along `path`."""
    a.att(slot, [(shown[0], sprite), (shown[1], None)])
    if shown[0] > 0: a.att(slot, [(0, None)])
    a.move(slot, [(p[0], p[1], p[2], p[3] if len(p) > 3 else curve) for p in path])
    if scale: a.scale(slot, [(t, s, s, c) for t, s, c in scale])
    if fade: a.color(slot, [(t, "#ffffff" + ("%02x" % int(al * 255))) for t, al in fade])

def idle():
    a = Anim(2.4)
    squash(a, [(0, 1, 1), (1.2, .985, 1.03), (2.4, 1, 1)])
    a.move("face", [(0, 0, 0), (1.2, 0, .018), (2.4, 0, 0)])
    a.move("hat", [(0, 0, 0), (1.35, 0, .022), (2.4, 0, 0)])
    arms(a, [(0, 0, 0), (1.2, 7, 7), (2.4, 0, 0)])
    a.rot("hand_l", [(0, 0), (1.2, -8), (2.4, 0)])
    a.rot("hand_r", [(0, 0), (1.2, 8), (2.4, 0)])
    brows(a, [(0, 0, 0), (1.2, 0, .012), (2.4, 0, 0)])
    face(a, 0, "open", "smile"); face(a, 1.9, "closed"); face(a, 2.02, "open")
    return a

def hurt():
    a = Anim(.7)
    face(a, 0, "squint", "wince"); face(a, .55, "open", "frown")
    brows(a, [(0, -14, -.03), (.5, -14, -.03), (.7, 0, 0)])
    squash(a, [(0, 1.16, .8, OUT), (.12, .9, 1.12), (.3, 1.04, .97), (.7, 1, 1)])
    a.rot("spin", [(0, 0, OUT), (.08, 12), (.4, -3), (.7, 0)])
    for s in ("body", "pattern"):
        a.color(s, [(0, "#ff8a8a"), (.35, "#ffffff")])
    arms(a, [(0, 0, 0, OUT), (.1, 70, 70), (.45, 30, 30), (.7, 0, 0)])
    hands(a, 0, "open", "open"); hands(a, .6, "mitt", "mitt")
    fx(a, "fx1", "sweat", (0, .7), [(0, .42, .45), (.7, .6, .25)], [(0, .6, OUT), (.15, 1.1, E), (.7, 1, E)], [(0, 1), (.5, 1), (.7, 0)])
    fx(a, "fx2", "anger", (0, .6), [(0, -.5, .55), (.6, -.55, .6)], [(0, .5, BACK), (.15, 1.2, E), (.6, 1, E)], [(0, 1), (.45, 1), (.6, 0)])
    return a

def laugh():
    a = Anim(1.2)
    face(a, 0, "happy", "laugh")
    brows(a, [(0, 6, .04), (1.2, 6, .04)])
    keys, sq = [], []
    for i in range(5):
        t = i * .3
        keys += [(t, 0), (t + .075, 4), (t + .225, -4)]
        sq += [(t, 1, 1), (t + .15, 1.05, .94)]
    a.rot("spin", [k for k in keys if k[0] <= 1.2] + [(1.2, 0)], E)
    squash(a, [k for k in sq if k[0] <= 1.2] + [(1.2, 1, 1)])
    a.move("arm_l", [(0, .12, -.04), (1.2, .12, -.04)])
    a.move("arm_r", [(0, -.12, -.04), (1.2, -.12, -.04)])
    arms(a, [(0, -20, -20), (.15, -12, -12), (.3, -20, -20), (.45, -12, -12), (.6, -20, -20), (.75, -12, -12), (.9, -20, -20), (1.05, -12, -12), (1.2, -20, -20)])
    fx(a, "fx1", "tear", (.2, 1.1), [(.2, -.38, .08), (1.1, -.5, -.25)], None, [(.2, 1), (.8, 1), (1.1, 0)], IN)
    fx(a, "fx2", "tear", (.3, 1.2), [(.3, .38, .08), (1.2, .5, -.25)], None, [(.3, 1), (.9, 1), (1.2, 0)], IN)
    return a

def like():
    a = Anim(1.4)
    face(a, 0, "open", "grin"); face(a, .2, ("open", "closed")); face(a, 1.2, "open")
    brows(a, [(0, 0, 0), (.2, -6, .03), (1.2, -6, .03), (1.4, 0, 0)])
    hands(a, 0, None, "thumb")
    arms(a, [(0, 0, 0), (.25, 0, 95, BACK), (1.15, 0, 95), (1.4, 0, 0)])
    a.rot("hand_r", [(0, 0), (.25, -95, BACK), (1.15, -95), (1.4, 0)])
    a.scale("hand_r", [(0, 1, 1), (.25, 1.35, 1.35, BACK), (.5, 1.2, 1.2), (1.15, 1.2, 1.2), (1.4, 1, 1)])
    a.rot("spin", [(0, 0), (.3, -5), (1.2, -5), (1.4, 0)])
    squash(a, [(0, 1, 1), (.15, 1.05, .95), (.35, .98, 1.03), (.6, 1, 1)])
    fx(a, "fx1", "sparkle", (.25, .9), [(.25, .82, .55), (.9, .85, .6)], [(.25, 0, BACK), (.45, 1.3, E), (.9, 0, E)])
    fx(a, "fx2", "sparkle", (.4, 1.0), [(.4, .6, .75), (1.0, .62, .8)], [(.4, 0, BACK), (.6, .9, E), (1.0, 0, E)])
    return a

def sad():
    a = Anim(2.0)
    face(a, 0, "sad", "frown")
    brows(a, [(0, 18, .02), (2.0, 18, .02)])
    squash(a, [(0, 1.02, .95), (1.0, 1.04, .93), (2.0, 1.02, .95)])
    a.rot("spin", [(0, 4), (1.0, 7), (2.0, 4)])
    a.move("face", [(0, 0, -.03), (1.0, 0, -.04), (2.0, 0, -.03)])
    a.move("hat", [(0, 0, -.035), (2.0, 0, -.035)])
    arms(a, [(0, -8, -8), (2.0, -8, -8)])
    fx(a, "fx1", "tear", (.2, 1.3), [(.2, -.22, -.02), (1.3, -.26, -.55)], [(.2, .6, OUT), (.5, 1, E)], [(.2, 1), (1.0, 1), (1.3, 0)], IN)
    fx(a, "fx2", "tear", (.9, 2.0), [(.9, .22, -.02), (2.0, .26, -.55)], [(.9, .6, OUT), (1.2, 1, E)], [(.9, 1), (1.7, 1), (2.0, 0)], IN)
    return a

def wow():
    a = Anim(1.3)
    face(a, 0, "big", "o"); face(a, .35, "star"); face(a, 1.0, "big")
    brows(a, [(0, 0, 0), (.15, 4, .07), (1.1, 4, .07), (1.3, 0, .02)])
    squash(a, [(0, 1, 1), (.12, 1.12, .86, OUT), (.3, .9, 1.12), (.55, 1, 1), (.68, 1.1, .9), (.85, 1, 1)])
    a.move("spin", [(0, 0, 0), (.12, 0, 0, OUT), (.35, 0, .32, IN), (.62, 0, 0), (1.3, 0, 0)])
    arms(a, [(0, 0, 0), (.12, -10, -10), (.35, 120, 120, BACK), (1.0, 110, 110), (1.3, 20, 20)])
    hands(a, 0, "open", "open")
    fx(a, "fx1", "sparkle", (.3, 1.0), [(.3, -.7, .7), (1.0, -.75, .75)], [(.3, 0, BACK), (.5, 1.3, E), (1.0, 0, E)])
    fx(a, "fx2", "sparkle", (.45, 1.2), [(.45, .72, .62), (1.2, .76, .7)], [(.45, 0, BACK), (.65, 1.1, E), (1.2, 0, E)])
    fx(a, "fx3", "star", (.35, 1.2), [(.35, 0, .85), (1.2, 0, 1.0)], [(.35, 0, BACK), (.55, 1, E), (1.2, .6, E)], [(.35, 1), (.9, 1), (1.2, 0)])
    return a

def blink():
    a = Anim(1.2)
    face(a, 0, "open", "smile")
    for t in (.15, .5): face(a, t, "closed"); face(a, t + .1, "open")
    a.move("face", [(0, 0, 0), (.3, .015, .01), (.6, 0, 0), (.9, -.015, .01), (1.2, 0, 0)])
    a.rot("spin", [(0, 0), (.3, -2), (.9, 2), (1.2, 0)])
    brows(a, [(0, 0, 0), (.3, 0, .02), (.6, 0, 0), (1.2, 0, 0)])
    return a

def cool():
    a = Anim(1.8)
    a.att("glasses", [(0, "sunglasses")])
    a.move("glasses", [(0, 0, .95, IN), (.3, 0, -.03, OUT), (.42, 0, .02, IN), (.5, 0, 0)])
    face(a, 0, "open", "smile"); face(a, .35, "half", "smirk")
    brows(a, [(0, 0, 0), (.35, -8, -.01), (1.8, -8, -.01)])
    hands(a, .3, None, "point")
    arms(a, [(0, 0, 0), (.3, 0, 0), (.55, 0, 130), (.85, 0, 130), (1.1, 0, 10)])
    a.rot("hand_r", [(0, 0), (.55, -60), (.85, -60), (1.1, 0)])
    a.rot("spin", [(0, 0), (.35, 5), (1.6, 5), (1.8, 2)])
    squash(a, [(0, 1, 1), (.32, 1.04, .96, OUT), (.5, 1, 1)])
    fx(a, "fx1", "sparkle", (.55, 1.1), [(.55, .32, .15), (1.1, .32, .15)], [(.55, 0, BACK), (.75, 1.2, E), (1.1, 0, E)])
    return a

def cool2():
    a = Anim(1.8)
    a.att("glasses", [(0, "pixel_shades")])
    a.move("glasses", [(i * .06, 0, .9 - i * .15, STEP) for i in range(7)] + [(.42, 0, 0)])
    face(a, 0, "half", "smirk"); face(a, .9, None, "grin")
    brows(a, [(0, -6, 0), (1.8, -6, 0)])
    hands(a, 0, "point", "point")
    arms(a, [(0, 0, 0), (.45, 55, 55), (.75, 55, 55), (.8, 68, 68, OUT), (.95, 55, 55), (1.1, 68, 68, OUT), (1.25, 55, 55), (1.6, 55, 55), (1.8, 20, 20)])
    a.rot("hand_l", [(0, 0), (.45, 30), (1.6, 30), (1.8, 0)])
    a.rot("hand_r", [(0, 0), (.45, -30), (1.6, -30), (1.8, 0)])
    a.move("face", [(0, 0, 0), (.8, 0, -.03, OUT), (.95, 0, 0), (1.1, 0, -.03, OUT), (1.25, 0, 0)])
    fx(a, "fx1", "star", (.8, 1.4), [(.8, -.95, .35), (1.4, -1.05, .45)], [(.8, 0, BACK), (.95, .8, E), (1.4, 0, E)])
    fx(a, "fx2", "star", (1.1, 1.7), [(1.1, .95, .35), (1.7, 1.05, .45)], [(1.1, 0, BACK), (1.25, .8, E), (1.7, 0, E)])
    return a

def getads1():
    a = Anim(1.8)
    face(a, 0, "star", "laugh")
    brows(a, [(0, 4, .06), (1.8, 4, .06)])
    fx(a, "fx1", "tv", (0, 1.8), [(0, .62, .78), (.9, .62, .84), (1.8, .62, .78)], [(0, 0, BACK), (.3, 1.05, E), (1.8, 1, E)])
    fx(a, "fx2", "coin", (.8, 1.6), [(.8, .62, .85), (1.6, .7, 1.35)], [(.8, .3, OUT), (1.0, 1, E)], [(.8, 1), (1.3, 1), (1.6, 0)], OUT)
    hands(a, 0, "open", "point")
    arms(a, [(0, 0, 0), (.3, 20, 120, BACK), (1.8, 20, 120)])
    a.rot("hand_r", [(0, 0), (.3, -40), (1.8, -40)])
    a.move("spin", [(0, 0, 0), (.15, 0, .14, OUT), (.3, 0, 0, IN), (.75, 0, 0), (.9, 0, .14, OUT), (1.05, 0, 0, IN), (1.8, 0, 0)])
    squash(a, [(0, 1.06, .94), (.15, .96, 1.05), (.3, 1.06, .94), (.45, 1, 1), (.75, 1.06, .94), (.9, .96, 1.05), (1.05, 1.06, .94), (1.2, 1, 1)])
    return a

def getads2():
    a = Anim(1.8)
    face(a, 0, "plead", "pout")
    brows(a, [(0, 20, .03), (1.8, 20, .03)])
    a.move("arm_l", [(0, .3, -.2), (1.8, .3, -.2)])
    a.move("arm_r", [(0, -.3, -.2), (1.8, -.3, -.2)])
    hands(a, 0, "fist", "fist")
    a.rot("spin", [(i * .1, 1.5 if i % 2 else -1.5, LIN) for i in range(19)])
    squash(a, [(0, 1, 1), (.9, 1.03, .97), (1.8, 1, 1)])
    fx(a, "fx1", "tv", (0, 1.8), [(0, -.7, .72), (.9, -.7, .78), (1.8, -.7, .72)], [(0, 0, BACK), (.3, .8, E), (1.8, .8, E)])
    fx(a, "fx2", "heart", (.2, 1.8), [(.2, .7, .7), (1.8, .7, .7)], [(.2, 0, BACK), (.4, 1, E), (.7, .85, E), (1.0, 1, E), (1.3, .85, E), (1.6, 1, E), (1.8, .9, E)])
    return a

def you():
    a = Anim(1.4)
    face(a, 0, ("open", "half"), "grin")
    brows(a, [(0, -4, .03), (1.4, -4, .03)])
    hands(a, 0, None, "point")
    a.move("arm_r", [(0, -.18, .12), (1.4, -.18, .12)])
    arms(a, [(0, 0, 40), (1.4, 0, 40)])
    a.rot("hand_r", [(0, -75), (1.4, -75)])
    a.scale("hand_r", [(0, 1.5, 1.5), (.35, 1.65, 1.65), (.7, 1.5, 1.5), (1.05, 1.65, 1.65), (1.4, 1.5, 1.5)])
    a.rot("spin", [(0, -3), (.7, -5), (1.4, -3)])
    squash(a, [(0, 1, 1), (.35, 1.03, .97), (.7, 1, 1), (1.05, 1.03, .97), (1.4, 1, 1)])
    return a

def revive():
    a = Anim(1.6)
    face(a, 0, "closed", "smile"); face(a, .8, "happy", "laugh"); face(a, 1.3, "open")
    a.scale("spin", [(0, .2, .2, OUT), (.5, 1.15, 1.15), (.8, .95, .95), (1.0, 1, 1)])
    a.rot("spin", [(0, -360, OUT), (.8, 0)])
    arms(a, [(0, 100, 100), (.8, 100, 100), (1.1, 140, 140, BACK), (1.6, 10, 10)])
    hands(a, 0, "open", "open")
    fx(a, "fx1", "halo", (.7, 1.6), [(.7, 0, 1.2), (1.0, 0, .82, OUT), (1.3, 0, .86), (1.6, 0, .82)], [(.7, .2, BACK), (1.0, 1, E)], [(.7, 0), (.9, 1), (1.6, 1)])
    fx(a, "fx2", "plus", (.8, 1.5), [(.8, -.75, .3), (1.5, -.85, .75)], [(.8, 0, BACK), (1.0, 1.2, E), (1.5, .8, E)], [(.8, 1), (1.2, 1), (1.5, 0)], OUT)
    fx(a, "fx3", "sparkle", (.2, 1.2), [(.2, .7, .2), (1.2, .8, .6)], [(.2, 0, BACK), (.5, 1.4, E), (.8, .4, E), (1.0, 1.2, E), (1.2, 0, E)])
    return a

def skinbuy():
    a = Anim(1.8)
    face(a, 0, "heart", "cat")
    brows(a, [(0, 8, .06), (1.8, 8, .06)])
    a.move("arm_l", [(0, .18, .1), (1.8, .18, .1)])
    a.move("arm_r", [(0, -.18, .1), (1.8, -.18, .1)])
    hands(a, 0, "fist", "fist")
    a.rot("spin", [(0, 0), (.45, 7), (1.35, -7), (1.8, 0)])
    squash(a, [(0, 1, 1), (.45, 1.04, .96), (.9, 1, 1), (1.35, 1.04, .96), (1.8, 1, 1)])
    for slot, t0, x in (("fx1", 0, -.55), ("fx2", .6, .6), ("fx3", 1.0, -.2)):
        fx(a, slot, "heart", (t0, t0 + .8), [(t0, x, .5), (t0 + .4, x - .06, .85), (t0 + .8, x + .04, 1.15)], [(t0, .3, OUT), (t0 + .25, .9, E)], [(t0, 1), (t0 + .55, 1), (t0 + .8, 0)], LIN)
    return a

def saitama():
    a = Anim(2.2)
    face(a, 0, "dot", "flat"); face(a, .85, "half"); face(a, 1.5, "dot")
    brows(a, [(0, 0, 0), (.85, 0, 0), (.95, -16, -.03), (1.4, -16, -.03), (1.6, 0, 0)])
    hands(a, 0, None, "fist")
    a.move("arm_r", [(0, 0, 0), (.8, 0, 0), (.95, .12, .02, OUT), (1.02, -.36, .12, OUT), (1.6, -.36, .12), (1.9, 0, 0)])
    a.scale("hand_r", [(0, 1, 1), (.95, 1, 1), (1.02, 1.9, 1.9, OUT), (1.6, 1.8, 1.8), (1.9, 1, 1)])
    a.rot("spin", [(0, 0), (.8, 0), (.95, 8, OUT), (1.02, -8, OUT), (1.6, -6), (1.9, 0)])
    squash(a, [(0, 1, 1), (.95, 1.05, .96), (1.02, .96, 1.05, OUT), (1.3, 1, 1)])
    fx(a, "fx1", "impact", (1.0, 1.4), [(1.0, -.15, -.02), (1.4, -.15, -.02)], [(1.0, .3, OUT), (1.1, 1.5, E), (1.4, 1.8, E)], [(1.0, 1), (1.2, 1), (1.4, 0)])
    return a

def run():
    a = Anim(.5)
    face(a, 0, "open", "grin")
    brows(a, [(0, -8, -.01), (.5, -8, -.01)])
    a.rot("spin", [(0, -8), (.5, -8)])
    squash(a, [(0, 1, 1), (.125, 1.05, .95), (.25, 1, 1), (.375, 1.05, .95), (.5, 1, 1)])
    a.move("foot_l", [(0, .1, .07), (.25, -.1, 0), (.5, .1, .07)])
    a.move("foot_r", [(0, -.1, 0), (.25, .1, .07), (.5, -.1, 0)])
    arms(a, [(0, 30, -20), (.25, -20, 30), (.5, 30, -20)])
    return a

def jump():
    a = Anim(.5)
    face(a, 0, "big", "o")
    brows(a, [(0, 4, .05), (.5, 4, .05)])
    squash(a, [(0, 1.1, .88, OUT), (.15, .88, 1.14), (.5, .95, 1.05)])
    arms(a, [(0, 0, 0), (.15, 80, 80, OUT), (.5, 60, 60)])
    hands(a, 0, "open", "open")
    a.move("foot_l", [(0, 0, 0), (.15, .02, .08), (.5, .02, .06)])
    a.move("foot_r", [(0, 0, 0), (.15, -.02, .08), (.5, -.02, .06)])
    return a

def fall():
    a = Anim(.6)
    face(a, 0, "big", "o")
    brows(a, [(0, 10, .05), (.6, 10, .05)])
    squash(a, [(0, .96, 1.04), (.3, .98, 1.02), (.6, .96, 1.04)])
    arms(a, [(0, 130, 110), (.15, 110, 130), (.3, 130, 110), (.45, 110, 130), (.6, 130, 110)])
    hands(a, 0, "open", "open")
    a.move("foot_l", [(0, 0, -.04), (.3, 0, -.02), (.6, 0, -.04)])
    a.move("foot_r", [(0, 0, -.02), (.3, 0, -.04), (.6, 0, -.02)])
    a.rot("spin", [(0, -3), (.3, 3), (.6, -3)])
    return a

CHARACTER = {
    "idle": idle, "hurt": hurt, "laugh": laugh, "like": like, "sad": sad, "wow": wow, "blink": blink,
    "cool": cool, "cool2": cool2, "getads1": getads1, "getads2": getads2, "you": you, "revive": revive,
    "skinbuy": skinbuy, "saitama": saitama, "run": run, "jump": jump, "fall": fall,
}
