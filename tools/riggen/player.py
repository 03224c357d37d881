from rig import Rig
from geom import *
import anims

EYES = ["open", "closed", "happy", "squint", "big", "plead", "sad", "half", "dot", "heart", "star"]
MOUTHS = ["smile", "laugh", "o", "frown", "wince", "flat", "smirk", "grin", "pout", "cat"]
HANDS = ["mitt", "thumb", "point", "fist", "open"]
FX = ["tear", "sweat", "heart", "star", "sparkle", "anger", "tv", "coin", "halo", "impact", "plus", "dust"]

def common_face(r, face_group="char_face", eye_sprites=None, mouth_sprites=None, hand_group="char_face", hand_prefix="hand_", hand_scale=.5, eye_scale=EYE_SCALE, mouth_scale=MOUTH_SCALE):
    """Default-skin attachments for the face, hands, glasses and effects."""
    eye_sprites = eye_sprites or {}
    mouth_sprites = mouth_sprites or {}
    for e in EYES:
        for side in ("l", "r"):
            name = eye_sprites.get(e, f"{face_group}/eye_{e}")
            if e == "squint":
                name = eye_sprites.get("squint", f"{face_group}/eye_squint") + "_" + side
            r.att("default", f"eye_{side}", e, name, sx=.5 * eye_scale, sy=.5 * eye_scale)
    for m in MOUTHS:
        r.att("default", "mouth", m, mouth_sprites.get(m, f"{face_group}/mouth_{m}"), sx=.5 * mouth_scale, sy=.5 * mouth_scale)
    for h in HANDS:
        r.att("default", "arm_l", h, f"{hand_group}/{hand_prefix}{h}", sx=-hand_scale, sy=hand_scale)
        r.att("default", "arm_r", h, f"{hand_group}/{hand_prefix}{h}", sx=hand_scale, sy=hand_scale)
    for g in ("sunglasses", "pixel_shades"):
        r.att("default", "glasses", g, f"char_face/{g}")
    for s in ("fx1", "fx2", "fx3"):
        for f in FX:
            r.att("default", s, f, f"char_face/{f}")

def common_bones(r, body_y=BODY_Y, hip=.56, face_y=FACE_Y, eye=(EYE_X, EYE_Y), brow_y=BROW_Y, mouth_y=MOUTH_Y,
                 hat_y=HAT_Y, shoulder=(.5, -.02), hand=(.13, -.14), foot=(FOOT_X, FOOT_Y)):
    r.bone("root")
    r.bone("spin", "root", 0, body_y)
    r.bone("hip", "spin", 0, -hip)
    r.bone("body", "hip", 0, hip)
    r.bone("face", "body", 0, face_y)
    r.bone("eye_l", "face", -eye[0], eye[1]); r.bone("eye_r", "face", eye[0], eye[1])
    r.bone("brow_l", "face", -eye[0], brow_y); r.bone("brow_r", "face", eye[0], brow_y)
    r.bone("mouth", "face", 0, mouth_y)
    r.bone("glasses", "face", 0, eye[1])
    r.bone("hat", "body", 0, hat_y)
    r.bone("arm_l", "body", -shoulder[0], shoulder[1]); r.bone("hand_l", "arm_l", -hand[0], hand[1])
    r.bone("arm_r", "body", shoulder[0], shoulder[1]); r.bone("hand_r", "arm_r", hand[0], hand[1])
    r.bone("foot_l", "spin", -foot[0], foot[1] - body_y); r.bone("foot_r", "spin", foot[0], foot[1] - body_y)
    for f in ("fx1", "fx2", "fx3"): r.bone(f, "root")

def face_slots(r):
    r.slot("eye_l", "eye_l", "open"); r.slot("eye_r", "eye_r", "open")

def add_animations(r, flash_slots, extra=None, exclude_slots=()):
    for name, make in anims.CHARACTER.items():
        a = make()
        if "body" in a.slots and "color" in a.slots["body"]:
            flash = a.slots["body"]["color"]
            for s in ("body", "pattern"): a.slots.pop(s, None)
            for s in flash_slots: a.slots.setdefault(s, {})["color"] = [dict(k) for k in flash]
        for s in exclude_slots: a.slots.pop(s, None)
        if extra: extra(name, a)
        r.anim(name, a)
    for a in anims.CHARACTER:
        if a != "hurt": r.pair(a, "hurt", .04)
    r.pair("hurt", "idle", .2)

def darker(hexc, f=.78):
    v = [int(hexc[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % int(x * f) for x in v)

# index: (body tint, feet tint or None, accessories {slot: sprite or (sprite, dict)})
SKINS = [
    ("#a3b6c9", None, {"hat": "knight_helmet"}),
    ("#8fd45a", None, {"hat": "sprout", "pattern": "moss"}),
    ("#f3a35b", None, {"hat": "viking_helmet", "pattern": "freckles"}),
    ("#ff9fc9", None, {"hat": "bow", "cheeks": "blush_heart"}),
    ("#8f74ee", None, {"hat": "wizard_hat", "cape": "wizard_cape"}),
    ("#ffd23f", "#3a3340", {"hat": "antennae", "pattern": "bee_stripes", "back": "bee_wing", "tail": "stinger"}),
    ("#3f7cf2", "#c8283a", {"cape": "hero_cape", "eye_acc": "hero_mask", "pattern": "hero_emblem"}),
    ("#f7fbff", "#9fb3c8", {"hat": "beanie", "neck": "scarf", "face_acc": "carrot"}),
    ("#3c4257", None, {"hat": "headband", "pattern": "ninja_hood", "back_r": "headband_tails"}),
    ("#c98f5a", "#6b3e1c", {"hat": "cowboy_hat", "neck": "bandana"}),
    ("#ffe08a", None, {"hat": "crown", "cape": "royal_cape", "neck": "ermine"}),
    ("#36b8b2", "#3a3340", {"hat": "tricorn", "eye_acc": "eyepatch"}),
    ("#e9eef6", "#ff8c3a", {"overlay": "glass_dome", "pattern": "astro_suit", "back_r": "oxygen_tank"}),
    ("#2fbf8f", None, {"hat": "dragon_horns", "back": "dragon_wing", "tail": "dragon_tail", "pattern": "dragon_belly"}),
    ("#ffd2a6", "#3a3340", {"hat": "toque", "face_acc": "mustache", "neck": "neckerchief"}),
    ("#ffffff", "#2a2533", {"hat": "panda_ears", "pattern": "panda_patches"}),
    ("#7fe0ff", None, {"hat": "party_hat", "pattern": "confetti", "neck": "bowtie"}),
    ("#c43c3c", "#2a2533", {"hat": "kabuto", "pattern": "samurai_armour"}),
    ("#fff1cf", None, {"hat": "halo", "back": "angel_wing"}),
]

PLACE = {  # slot -> (x, y) of the accessory on its bone
    "hat": (0, 0), "pattern": (0, 0), "cape": (0, 0), "neck": (0, NECK_Y), "eye_acc": (0, EYE_Y),
    "back_l": (0, 0), "back_r": (0, 0), "tail": (0, 0), "overlay": (0, HAT_Y),
}

def build():
    r = Rig()
    common_bones(r)
    r.bone("cape", "body", 0, .2)
    r.bone("back_l", "body", -.42, .12); r.bone("back_r", "body", .42, .12)
    r.bone("tail", "body", .45, -.3)
    for s, b in (("cape", "cape"), ("back_l", "back_l"), ("back_r", "back_r"), ("tail", "tail")):
        r.slot(s, b, s if s not in ("back_l", "back_r") else "back")
    r.slot("foot_l", "foot_l", "foot"); r.slot("foot_r", "foot_r", "foot")
    r.slot("body", "body", "body"); r.slot("pattern", "body", "pattern"); r.slot("shine", "body", "shine")
    r.slot("cheek_l", "face", "blush"); r.slot("cheek_r", "face", "blush")
    r.slot("neck", "body", "neck")
    face_slots(r)
    r.slot("eye_acc", "face", "eye_acc")
    r.slot("brow_l", "brow_l", "brow"); r.slot("brow_r", "brow_r", "brow")
    r.slot("mouth", "mouth", "smile")
    r.slot("face_acc", "face", "face_acc")
    r.slot("hat", "hat", "hat")
    r.slot("glasses", "glasses")
    r.slot("arm_l", "hand_l", "mitt"); r.slot("arm_r", "hand_r", "mitt")
    r.slot("overlay", "body", "overlay")
    for f in ("fx1", "fx2", "fx3"): r.slot(f, f)

    r.att("default", "body", "body", "char_player/body")
    r.att("default", "shine", "shine", "char_player/shine")
    r.att("default", "foot_l", "foot", "char_player/foot")
    r.att("default", "foot_r", "foot", "char_player/foot", sx=-.5)
    r.att("default", "cheek_l", "blush", "char_face/blush", x=-.39, y=-.1)
    r.att("default", "cheek_r", "blush", "char_face/blush", x=.39, y=-.1)
    r.att("default", "brow_l", "brow", "char_face/brow"); r.att("default", "brow_r", "brow", "char_face/brow")
    common_face(r)

    for i, (tint, feet, acc) in enumerate(SKINS):
        sk = "skin_%02d" % i
        feet = feet or darker(tint)
        r.att(sk, "body", "body", "char_player/body", color=tint)
        r.att(sk, "foot_l", "foot", "char_player/foot", color=feet)
        r.att(sk, "foot_r", "foot", "char_player/foot", sx=-.5, color=feet)
        for slot, sprite in acc.items():
            spr = "char_skins/" + sprite
            if slot == "cheeks":
                r.att(sk, "cheek_l", "blush", "char_face/" + sprite, x=-.39, y=-.1)
                r.att(sk, "cheek_r", "blush", "char_face/" + sprite, x=.39, y=-.1)
            elif slot == "back":
                r.att(sk, "back_l", "back", spr)
                r.att(sk, "back_r", "back", spr, sx=-.5)
            elif slot == "face_acc":
                if sprite == "carrot": r.att(sk, "face_acc", "face_acc", spr, x=-.03, y=-.075)
                else: r.att(sk, "face_acc", "face_acc", spr, y=MOUTH_Y + .095, sx=.42, sy=.42)
            else:
                x, y = PLACE[slot]
                if sprite == "headband_tails": x, y = .02, .3
                name = "back" if slot in ("back_l", "back_r") else slot
                r.att(sk, slot, name, spr, x=x, y=y)
    add_animations(r, ["body", "pattern", "foot_l", "foot_r"])
    return r
