import json

def _num(v):
    v = round(float(v), 4)
    return int(v) if v == int(v) else v

class Rig:
    def __init__(self):
        self.bones, self.slots, self.skins, self.anims = [], [], {}, {}
        self.mix = {"default": 0.12, "pairs": []}
    def bone(self, name, parent=None, x=0, y=0, rot=0, sx=1, sy=1):
        b = {"name": name}
        if parent: b["parent"] = parent
        for k, v, d in (("x", x, 0), ("y", y, 0), ("rotation", rot, 0), ("scaleX", sx, 1), ("scaleY", sy, 1)):
            if v != d: b[k] = _num(v)
        self.bones.append(b); return self
    def slot(self, name, bone, attachment=None, color=None):
        s = {"name": name, "bone": bone}
        if attachment: s["attachment"] = attachment
        if color: s["color"] = color
        self.slots.append(s); return self
    def att(self, skin, slot, name, sprite, x=0, y=0, rot=0, sx=.5, sy=.5, color=None):
        a = {"sprite": sprite}
        for k, v, d in (("x", x, 0), ("y", y, 0), ("rotation", rot, 0), ("scaleX", sx, 1), ("scaleY", sy, 1)):
            if v != d: a[k] = _num(v)
        if color: a["color"] = color
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = a
        return self
    def anim(self, name, a): self.anims[name] = a.json(); return self
    def pair(self, frm, to, d): self.mix["pairs"].append({"from": frm, "to": to, "duration": d})
    def json(self):
        return {"bones": self.bones, "slots": self.slots, "skins": self.skins,
                "animations": self.anims, "mix": self.mix}
    def write(self, path):
        with open(path, "w") as f:
            f.write(dumps(self.json()))

def dumps(doc):
    """Readable but compact: one key per line down to keyframes, which stay on one line."""
    def enc(v, depth, key=None):
        pad = "  " * depth
        if isinstance(v, dict):
            if not v: return "{}"
            if depth >= 4 and all(not isinstance(x, (dict, list)) for x in v.values()):
                return json.dumps(v, separators=(", ", ": "))
            items = [f'{pad}  {json.dumps(k)}: {enc(x, depth + 1, k)}' for k, x in v.items()]
            return "{\n" + ",\n".join(items) + "\n" + pad + "}"
        if isinstance(v, list):
            if all(isinstance(x, dict) and all(not isinstance(y, (dict, list)) for y in x.values()) for x in v) and key in ("bones", "slots"):
                return "[\n" + ",\n".join(pad + "  " + json.dumps(x, separators=(", ", ": ")) for x in v) + "\n" + pad + "]"
            if all(isinstance(x, dict) and all(not isinstance(y, (dict, list)) or isinstance(y, list) and len(y) == 4 for y in x.values()) for x in v):
                return "[\n" + ",\n".join(pad + "  " + json.dumps(x, separators=(", ", ": ")) for x in v) + "\n" + pad + "]"
            return json.dumps(v)
        return json.dumps(v)
    return enc(doc, 0) + "\n"

class Anim:
    def __init__(self, duration=None):
        self.duration = duration
        self.bones, self.slots, self.events = {}, {}, []
    @staticmethod
    def _key(t, extra, curve):
        k = {"time": _num(t)}
        k.update({a: _num(b) for a, b in extra.items()})
        if curve and curve != "linear": k["curve"] = curve
        return k
    def _tl(self, store, owner, kind, keys):
        lst = store.setdefault(owner, {}).setdefault(kind, [])
        for k in keys:
            lst[:] = [x for x in lst if abs(x["time"] - k["time"]) > 1e-6]
            lst.append(k)
        lst.sort(key=lambda k: k["time"])
        return self
    def rot(self, bone, keys, curve="easeInOut"):
        return self._tl(self.bones, bone, "rotate", [self._key(k[0], {"angle": k[1]}, k[2] if len(k) > 2 else curve) for k in keys])
    def move(self, bone, keys, curve="easeInOut"):
        return self._tl(self.bones, bone, "translate", [self._key(k[0], {"x": k[1], "y": k[2]}, k[3] if len(k) > 3 else curve) for k in keys])
    def scale(self, bone, keys, curve="easeInOut"):
        return self._tl(self.bones, bone, "scale", [self._key(k[0], {"x": k[1], "y": k[2]}, k[3] if len(k) > 3 else curve) for k in keys])
    def att(self, slot, keys):
        lst = self.slots.setdefault(slot, {}).setdefault("attachment", [])
        for t, n in keys:
            lst[:] = [k for k in lst if abs(k["time"] - t) > 1e-6]
            lst.append({"time": _num(t), "name": n})
        lst.sort(key=lambda k: k["time"])
        return self
    def color(self, slot, keys, curve="linear"):
        return self._tl(self.slots, slot, "color", [dict(self._key(k[0], {}, k[2] if len(k) > 2 else curve), color=k[1]) for k in keys])
    def event(self, t, name, **kw):
        e = {"time": _num(t), "name": name}; e.update(kw); self.events.append(e); return self
    def json(self):
        j = {}
        if self.duration is not None: j["duration"] = _num(self.duration)
        if self.bones: j["bones"] = self.bones
        if self.slots: j["slots"] = self.slots
        if self.events: j["events"] = sorted(self.events, key=lambda e: e["time"])
        return j
