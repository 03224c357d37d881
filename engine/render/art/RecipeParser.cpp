/*
 * Turns the text of one recipe file into a list of sprite recipes and throws an ArtError at the
 * first thing it cannot accept. ParseRecipeFile loads the palette, then walks the sprites; each
 * sprite reads its layers, and each layer its shape, placement, paint and repeat. One ParseContext
 * travels down the whole way, holding the palette that colours are looked up in and the sprite
 * name that messages print. Shape layers leave here with a finished matrix, while a layer that
 * refers to another sprite gets its matrix only on expansion.
 */
#include "engine/render/art/RecipeParser.hpp"

#include "engine/core/JsonText.hpp"
#include "engine/render/art/RecipeReader.hpp"

namespace pk {

namespace {

using namespace art;

// A string gives a solid colour, an object a gradient. Callers check that the key exists first, so
// a layer without a fill keeps the paint ArtLayer starts with; ReadLayer counts on that being
// None.
ArtPaint ReadPaint(const LayerReader& lr, const json& v, const std::string& key) {
    ArtPaint p;
    if (v.is_string()) {
        p.kind = ArtPaint::Kind::Solid;
        p.color = lr.ColorOf(v, key);
        return p;
    }
    if (!v.is_object()) lr.Context().Fail(key, "must be a colour or a gradient object");
    LayerReader g(lr.Context(), v, key);
    g.AllowOnly({"linear", "radial", "stops"});
    // Equal answers mean both keys or neither, so one comparison refuses both mistakes.
    if (g.Has("linear") == g.Has("radial")) g.Fail("linear", "a gradient needs exactly one of 'linear' or 'radial'");
    bool linear = g.Has("linear");
    const json& geo = g.At(linear ? "linear" : "radial");
    size_t n = linear ? 4 : 3;
    std::string gk = g.Key(linear ? "linear" : "radial");
    if (!geo.is_array() || geo.size() != n)
        lr.Context().Fail(gk, linear ? "must be [x0, y0, x1, y1]" : "must be [cx, cy, r]");
    // A radial gradient sets only geom[0] to geom[2]: centre x, centre y and radius.
    for (size_t i = 0; i < n; ++i) p.geom[i] = g.NumberOf(geo[i], gk + "[" + std::to_string(i) + "]");
    if (linear && p.geom[0] == p.geom[2] && p.geom[1] == p.geom[3])
        lr.Context().Fail(gk, "start and end are the same point");
    if (!linear && !(p.geom[2] > 0)) lr.Context().Fail(gk, "radius must be greater than 0");
    p.kind = linear ? ArtPaint::Kind::Linear : ArtPaint::Kind::Radial;
    const json& stops = g.At("stops");
    if (!stops.is_array() || stops.empty()) g.Fail("stops", "must be a non-empty array of [offset, colour]");
    float last = 0;
    for (size_t i = 0; i < stops.size(); ++i) {
        std::string sk = g.Key("stops") + "[" + std::to_string(i) + "]";
        const json& s = stops[i];
        if (!s.is_array() || s.size() != 2) lr.Context().Fail(sk, "must be [offset, colour]");
        float off = g.NumberOf(s[0], sk + "[0]");
        if (off < 0 || off > 1) lr.Context().Fail(sk + "[0]", "offset must be between 0 and 1");
        // Equal neighbours pass, which gives a hard edge: 0, 0.5, 0.5, 1 is accepted, while 0,
        // 0.6, 0.5 fails at stops[2][0].
        if (i > 0 && off < last) lr.Context().Fail(sk + "[0]", "offsets must not decrease");
        last = off;
        p.stops.push_back({off, g.ColorOf(s[1], sk + "[1]")});
    }
    return p;
}

ArtBlend ReadBlend(const LayerReader& lr) {
    if (!lr.Has("blend")) return ArtBlend::Normal;
    static const std::map<std::string, ArtBlend> kinds = {
        {"normal", ArtBlend::Normal}, {"multiply", ArtBlend::Multiply}, {"add", ArtBlend::Add},
        {"screen", ArtBlend::Screen}, {"atop", ArtBlend::Atop},         {"erase", ArtBlend::Erase}};
    std::string b = lr.Text("blend");
    auto it = kinds.find(b);
    if (it == kinds.end()) lr.Fail("blend", "must be normal, multiply, add, screen, atop or erase, not '" + b + "'");
    return it->second;
}

// Stores the raw values only. LayerPlacement combines them later, so this has to run before it.
void ReadPlacement(const LayerReader& lr, ArtLayer& L) {
    L.rotate = lr.Num("rotate", 0);
    if (lr.Has("scale")) {
        const json& s = lr.At("scale");
        L.scale = s.is_number() ? Vec2{lr.Num("scale"), lr.Num("scale")} : lr.Point("scale");
        // Negative factors pass and mirror the layer. Zero would flatten it, and PaintOpRows
        // divides its tolerance by the matrix's largest scale.
        if (L.scale.x == 0 || L.scale.y == 0) lr.Fail("scale", "must not be 0");
    }
    if (lr.Has("offset")) L.offset = lr.Point("offset");
    if (lr.Has("origin")) {
        // The flag is needed because (0, 0) is a valid origin and so cannot stand for "not given".
        L.hasOrigin = true;
        L.origin = lr.Point("origin");
    }
}

// Copy k is later turned by k times the angle, so count 4 with angle 30 gives turns of 0, 30, 60
// and 90. The default origin is the middle of the canvas, unlike the layer's own rotation, which
// defaults to the middle of the shape.
void ReadRepeat(const LayerReader& lr, ArtLayer& L, Vec2 canvasCentre) {
    LayerReader rp(lr.Context(), lr.At("repeat"), lr.Key("repeat"));
    if (!rp.Object().is_object()) lr.Fail("repeat", "must be an object");
    rp.AllowOnly({"count", "step", "angle", "origin"});
    L.repeatCount = rp.Int("count", 1, 1000);
    if (rp.Has("step")) L.repeatStep = rp.Point("step");
    L.repeatAngle = rp.Num("angle", 0);
    L.repeatOrigin = rp.Has("origin") ? rp.Point("origin") : canvasCentre;
}

ArtLayer ReadLayer(const ParseContext& ctx, const json& v, const std::string& key, Vec2 canvasCentre) {
    if (!v.is_object()) ctx.Fail(key, "a layer must be an object");
    LayerReader lr(ctx, v, key);
    ArtLayer L;
    // The shape comes first: the checks below branch on L.shape, and the centre is the default
    // origin for the matrix.
    Vec2 centre = ReadShape(lr, L);
    ReadPlacement(lr, L);
    if (L.shape == ArtShape::Sprite) {
        // ReadShape lets these keys through because they are common to all shapes, so a sprite
        // layer has to refuse them here.
        for (const char* k : {"fill", "outline", "repeat", "blend"})
            if (lr.Has(k)) lr.Fail(k, "not allowed on a sprite layer");
    } else {
        if (lr.Has("fill")) L.fill = ReadPaint(lr, lr.At("fill"), lr.Key("fill"));
        bool stroked = L.shape == ArtShape::Line || L.shape == ArtShape::Arc;
        if (stroked && L.fill.kind == ArtPaint::Kind::None)
            lr.Fail("fill", "missing (a line paints its stroke with it)");
        if (lr.Has("outline")) {
            if (stroked) lr.Fail("outline", "not allowed on a line; draw a wider line beneath");
            LayerReader ol(ctx, lr.At("outline"), lr.Key("outline"));
            if (!ol.Object().is_object()) lr.Fail("outline", "must be {\"color\": ..., \"width\": ...}");
            ol.AllowOnly({"color", "width"});
            L.outlineColor = ol.ColorOf(ol.At("color"), ol.Key("color"));
            L.outlineWidth = ol.Positive("width");
        }
        // Zero width can stand for "no outline" because Positive refuses a written width of 0.
        if (L.fill.kind == ArtPaint::Kind::None && L.outlineWidth == 0)
            lr.Fail("fill", "missing (a layer needs a fill or an outline)");
        L.blend = ReadBlend(lr);
        if (lr.Has("repeat")) ReadRepeat(lr, L, canvasCentre);
        // Needs the placement already read. Sprite layers skip this: their default origin is the
        // middle of the target sprite, whose size is not known until the reference is looked up.
        L.transform = LayerPlacement(L, centre);
    }
    L.opacity = lr.Num("opacity", 1);
    if (L.opacity < 0 || L.opacity > 1) lr.Fail("opacity", "must be between 0 and 1");
    return L;
}

void ReadPalette(ParseContext& ctx, const json& root) {
    if (!root.contains("palette")) return;
    const json& pal = root.at("palette");
    if (!pal.is_object()) ctx.Fail("palette", "must be an object of name: colour");
    LayerReader lr(ctx, pal, "palette");
    for (auto it = pal.begin(); it != pal.end(); ++it) {
        if (!ValidName(it.key())) ctx.Fail("palette." + it.key(), "bad colour name");
        // The palette fills up while this loop runs, so a $name here would resolve only if its
        // target had been read earlier. Refusing all of them keeps the result free of key order.
        if (it.value().is_string() && it.value().get<std::string>().rfind('$', 0) == 0)
            ctx.Fail("palette." + it.key(), "must be a #colour");
        ctx.palette[it.key()] = lr.ColorOf(it.value(), "palette." + it.key());
    }
}

SpriteRecipe ReadSprite(ParseContext& ctx, const json& v) {
    SpriteRecipe R;
    R.group = ctx.group;
    R.name = ctx.sprite;
    R.file = ctx.file;
    if (!v.is_object()) ctx.Fail("recipe", "must be an object");
    LayerReader lr(ctx, v, "");
    lr.AllowOnly({"size", "pivot", "slice", "layers"});
    const json& size = lr.At("size");
    // A number written as 64.0 is refused too, since the JSON library stores it as floating point.
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer())
        ctx.Fail("size", "must be [width, height] in whole pixels");
    R.width = size[0].get<int>();
    R.height = size[1].get<int>();
    if (R.width < 1 || R.height < 1 || R.width > 4096 || R.height > 4096)
        ctx.Fail("size", "width and height must be between 1 and 4096");
    if (lr.Has("pivot")) R.pivot = lr.Point("pivot");
    if (lr.Has("slice")) {
        const json& s = lr.At("slice");
        if (!s.is_array() || s.size() != 4) ctx.Fail("slice", "must be [left, top, right, bottom]");
        for (int i = 0; i < 4; ++i) {
            if (!s[i].is_number_integer() || s[i].get<int>() < 0)
                ctx.Fail("slice[" + std::to_string(i) + "]", "must be a whole number of pixels, not negative");
            R.slice[i] = s[i].get<int>();
        }
        // Left and right may meet but not overlap: at width 32, 20 + 12 passes and 20 + 13 fails.
        if (R.slice[0] + R.slice[2] > R.width) ctx.Fail("slice", "left + right is wider than the sprite");
        if (R.slice[1] + R.slice[3] > R.height) ctx.Fail("slice", "top + bottom is taller than the sprite");
        R.sliced = true;
    }
    const json& layers = lr.At("layers");
    if (!layers.is_array()) ctx.Fail("layers", "must be an array");
    // The middle of the canvas, handed down as the default repeat origin.
    Vec2 centre{R.width * 0.5f, R.height * 0.5f};
    for (size_t i = 0; i < layers.size(); ++i) {
        R.layers.push_back(ReadLayer(ctx, layers[i], "layers[" + std::to_string(i) + "]", centre));
        ArtLayer& L = R.layers.back();
        // A bare name means the same group: "coin" in group "ui" becomes "ui/coin", so the lookup
        // always receives a full name.
        if (L.shape == ArtShape::Sprite && L.ref.find('/') == std::string::npos) L.ref = R.group + "/" + L.ref;
    }
    return R;
}

}  // namespace

// The rightmost matrix acts first: move the origin to zero, scale and rotate there, then move back
// with the offset added. With origin (10, 10), scale 2 and offset (5, 0), the point (12, 10) goes
// to (2, 0), then (4, 0), then (19, 10).
Affine LayerPlacement(const ArtLayer& L, Vec2 defaultOrigin) {
    Vec2 o = L.hasOrigin ? L.origin : defaultOrigin;
    Affine toOrigin = Affine::TRS(-o, 0, {1, 1});
    Affine turn = Affine::TRS({0, 0}, L.rotate, L.scale);
    Affine back = Affine::TRS(o + L.offset, 0, {1, 1});
    return back * turn * toOrigin;
}

std::vector<SpriteRecipe> ParseRecipeFile(std::string_view text, const std::string& group,
                                          const std::string& fileLabel) {
    // The context keeps references to fileLabel and group, which outlive it as parameters of this
    // call. The sprite name stays empty until the loop below, so earlier errors name just the file
    // and the key.
    ParseContext ctx{fileLabel, group, "", {}};
    if (!ValidName(group)) ctx.Fail("group", "bad group name '" + group + "' (letters, digits, _ and -)");
    json root;
    if (std::string why; !ParseJson(text, root, why)) ctx.Fail("json", why);
    if (!root.is_object()) ctx.Fail("json", "the file must hold an object");
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "sprites" && it.key() != "palette") ctx.Fail(it.key(), "unknown key");
    // Must come before the sprites, whose $name colours are looked up in the palette.
    ReadPalette(ctx, root);
    if (!root.contains("sprites") || !root.at("sprites").is_object()) ctx.Fail("sprites", "missing or not an object");
    std::vector<SpriteRecipe> out;
    // The JSON object iterates in key order, so the recipes come out sorted by name, not in the
    // order of the file.
    for (auto it = root.at("sprites").begin(); it != root.at("sprites").end(); ++it) {
        ctx.sprite = it.key();
        if (!ValidName(it.key())) ctx.Fail("name", "bad sprite name (letters, digits, _ and -)");
        out.push_back(ReadSprite(ctx, it.value()));
    }
    return out;
}

}  // namespace pk
