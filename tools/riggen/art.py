# Recipe-building helpers: draw in rig units (y up) relative to the sprite's pivot.
PX = 200  # character sprites are drawn at twice the world resolution; attachments scale 0.5
INK = "#2b2233"

def r1(v):
    v = round(v, 1)
    return int(v) if v == int(v) else v

class P:
    """Path text builder in unit coords."""
    def __init__(self, c): self.c, self.parts = c, []
    def _pt(self, x, y):
        q = self.c.p(x, y); return f"{r1(q[0])} {r1(q[1])}"
    def M(self, x, y): self.parts.append("M " + self._pt(x, y)); return self
    def L(self, x, y): self.parts.append("L " + self._pt(x, y)); return self
    def Q(self, x1, y1, x, y): self.parts.append(f"Q {self._pt(x1,y1)} {self._pt(x,y)}"); return self
    def C(self, x1, y1, x2, y2, x, y): self.parts.append(f"C {self._pt(x1,y1)} {self._pt(x2,y2)} {self._pt(x,y)}"); return self
    def Z(self): self.parts.append("Z"); return self
    def d(self): return " ".join(self.parts)

def ol(w=6, c=INK): return {"color": c, "width": w}

class C:
    def __init__(self, w, h, pivot=(0.5, 0.5)):
        self.W, self.H = int(round(w * PX)), int(round(h * PX))
        self.pivot = pivot
        self.x0, self.y0 = pivot[0] * self.W, (1 - pivot[1]) * self.H
        self.layers = []
    def p(self, x, y): return [r1(self.x0 + x * PX), r1(self.y0 - y * PX)]
    def s(self, v): return r1(v * PX)
    def path(self): return P(self)
    def lin(self, a, b, stops): return {"linear": self.p(*a) + self.p(*b), "stops": [[o, c] for o, c in stops]}
    def rad(self, a, r, stops): return {"radial": self.p(*a) + [self.s(r)], "stops": [[o, c] for o, c in stops]}
    def _add(self, layer, fill, outline, kw):
        if fill is not None: layer["fill"] = fill
        if outline is not None: layer["outline"] = outline
        if "rot" in kw:
            layer["rotate"] = r1(-kw.pop("rot"))
            if "about" in kw: layer["origin"] = self.p(*kw.pop("about"))
        for k, v in kw.items(): layer[k] = v
        self.layers.append(layer); return self
    def circle(self, x, y, r, fill=None, outline=None, **kw):
        q = self.p(x, y); return self._add({"shape": "circle", "cx": q[0], "cy": q[1], "r": self.s(r)}, fill, outline, kw)
    def ellipse(self, x, y, rx, ry, fill=None, outline=None, **kw):
        q = self.p(x, y); return self._add({"shape": "ellipse", "cx": q[0], "cy": q[1], "rx": self.s(rx), "ry": self.s(ry)}, fill, outline, kw)
    def rect(self, x, y, w, h, fill=None, outline=None, radius=0, **kw):
        # x, y: centre
        q = self.p(x - w / 2, y + h / 2)
        L = {"shape": "rect", "x": q[0], "y": q[1], "w": self.s(w), "h": self.s(h)}
        if radius: L["radius"] = self.s(radius)
        return self._add(L, fill, outline, kw)
    def poly(self, pts, fill=None, outline=None, **kw):
        return self._add({"shape": "polygon", "points": [self.p(x, y) for x, y in pts]}, fill, outline, kw)
    def line(self, pts, width, color, cap=None, **kw):
        L = {"shape": "line", "points": [self.p(x, y) for x, y in pts], "width": self.s(width)}
        if cap: L["cap"] = cap
        return self._add(L, color, None, kw)
    def arc(self, x, y, r, start, end, width, color, **kw):
        # start/end in degrees, 0 = right, clockwise on screen (as the format has it)
        q = self.p(x, y)
        return self._add({"shape": "arc", "cx": q[0], "cy": q[1], "r": self.s(r), "start": start, "end": end, "width": self.s(width)}, color, None, kw)
    def star(self, x, y, r, inner, n, fill=None, outline=None, **kw):
        q = self.p(x, y)
        return self._add({"shape": "star", "cx": q[0], "cy": q[1], "r": self.s(r), "inner": self.s(inner), "points": n}, fill, outline, kw)
    def ring(self, x, y, r, inner, fill=None, outline=None, **kw):
        q = self.p(x, y)
        return self._add({"shape": "ring", "cx": q[0], "cy": q[1], "r": self.s(r), "inner": self.s(inner)}, fill, outline, kw)
    def pathd(self, d, fill=None, outline=None, **kw):
        if isinstance(d, P): d = d.d()
        return self._add({"shape": "path", "d": d}, fill, outline, kw)
    def sprite(self, ref, **kw):
        L = {"shape": "sprite", "ref": ref}
        for k, v in kw.items(): L[k] = v
        self.layers.append(L); return self
    def recipe(self):
        r = {"size": [self.W, self.H], "layers": self.layers}
        if tuple(self.pivot) != (0.5, 0.5): r["pivot"] = [round(self.pivot[0], 4), round(self.pivot[1], 4)]
        return r

# Common paint helpers
def shade_grad(c, x, y, r, light="#ffffff", mid="#e6e6e6", dark="#b4b4b4"):
    return c.rad((x, y), r, [(0, light), (0.55, mid), (1, dark)])

def heart_path(c, x, y, s):
    """Heart centred at (x, y) of half-width s."""
    p = c.path()
    p.M(x, y - s * 0.95)
    p.C(x - s * 0.3, y - s * 0.55, x - s * 1.05, y - s * 0.2, x - s * 1.0, y + s * 0.3)
    p.C(x - s * 0.95, y + s * 0.85, x - s * 0.2, y + s * 0.9, x, y + s * 0.45)
    p.C(x + s * 0.2, y + s * 0.9, x + s * 0.95, y + s * 0.85, x + s * 1.0, y + s * 0.3)
    p.C(x + s * 1.05, y - s * 0.2, x + s * 0.3, y - s * 0.55, x, y - s * 0.95)
    return p.Z()

def drop_path(c, x, y, s):
    """Tear drop with its round bottom at (x, y), radius s."""
    p = c.path()
    p.M(x, y + s * 2.1)
    p.C(x + s * 0.4, y + s * 1.2, x + s, y + s * 0.6, x + s, y)
    p.C(x + s, y - s * 0.6, x + s * 0.55, y - s, x, y - s)
    p.C(x - s * 0.55, y - s, x - s, y - s * 0.6, x - s, y)
    p.C(x - s, y + s * 0.6, x - s * 0.4, y + s * 1.2, x, y + s * 2.1)
    return p.Z()

def blob_path(c, x, y, rx, ry, top=1.0, bottom=1.0):
    """A pebble: an ellipse whose top and bottom halves can be narrowed (top<1) or widened."""
    k = 0.5523
    p = c.path()
    p.M(x, y + ry)
    p.C(x + rx * k * top, y + ry, x + rx, y + ry * k, x + rx, y)
    p.C(x + rx, y - ry * k, x + rx * k * bottom, y - ry, x, y - ry)
    p.C(x - rx * k * bottom, y - ry, x - rx, y - ry * k, x - rx, y)
    p.C(x - rx, y + ry * k, x - rx * k * top, y + ry, x, y + ry)
    return p.Z()
