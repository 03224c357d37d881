/*
 * Builds a RigData from a JSON document, checking each section as it reads it. Names become
 * indices on the spot, through the rig's own Find methods, so a section can only refer to what is
 * already stored. That fixes the order: bones, slots, skins, animations, then the mix table. The
 * readers share one RigData that they fill in place, and it is handed out as const at the end.
 * They go on to use the checked values after a failed test, so they count on RigReader::Fail not
 * returning.
 */
#include "engine/anim/skeleton/RigLoader.hpp"

#include <algorithm>

#include "engine/anim/JsonFile.hpp"
#include "engine/anim/skeleton/RigReader.hpp"

namespace pk {

namespace {

using Json = nlohmann::json;

// Returns the index of `n`, appending it when it is new. Entries are never moved, so indices
// handed out earlier stay valid as the list grows.
int Intern(std::vector<std::string>& names, const std::string& n) {
    auto it = std::find(names.begin(), names.end(), n);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    names.push_back(n);
    return static_cast<int>(names.size()) - 1;
}

// "group/name", both parts of letters, digits, '_' and '-', as the art library names sprites.
bool IsSpriteName(const std::string& s) {
    size_t slash = s.find('/');
    // Both parts must be non-empty: "a/" has its slash at 1 and size 2, so 1 + 1 >= 2 rejects it.
    if (slash == std::string::npos || slash == 0 || slash + 1 >= s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        // Only the first slash is exempt, so a second one fails here like any other bad character.
        if (!ok && i != slash) return false;
    }
    return true;
}

void ReadBones(const RigReader& r, const Json& doc, RigData& rig) {
    if (!doc.contains("bones")) r.Fail("bones", "is required");
    const Json& bones = r.RequireArray(doc["bones"], "bones");
    if (bones.empty()) r.Fail("bones", "needs at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
        std::string p = RigReader::Index("bones", i);
        const Json& b = r.RequireObject(bones[i], p);
        r.CheckKeys(b, p, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
        BoneData bone;
        bone.name = r.RequireString(b, "name", p);
        // The bone is not pushed until the end of the loop body, so this lookup sees only earlier
        // bones and cannot match the bone itself.
        if (rig.FindBone(bone.name) >= 0) r.Fail(p + ".name", "duplicate bone '" + bone.name + "'");
        if (b.contains("parent")) {
            std::string parent = r.RequireString(b, "parent", p);
            // For the same reason a bone naming itself or a later bone as parent is unknown here.
            // This is what guarantees parent < own index, and it also rules out cycles.
            bone.parent = rig.FindBone(parent);
            if (bone.parent < 0) r.Fail(p + ".parent", "unknown bone '" + parent + "' (parents come before children)");
        }
        bone.position = {r.Number(b, "x", p, 0), r.Number(b, "y", p, 0)};
        bone.rotation = r.Number(b, "rotation", p, 0);
        bone.scale = {r.Number(b, "scaleX", p, 1), r.Number(b, "scaleY", p, 1)};
        rig.bones.push_back(std::move(bone));
    }
}

// Slots are optional. Their order in the array becomes both their index and the draw order, so it
// must be kept.
void ReadSlots(const RigReader& r, const Json& doc, RigData& rig) {
    if (!doc.contains("slots")) return;
    const Json& slots = r.RequireArray(doc["slots"], "slots");
    for (size_t i = 0; i < slots.size(); ++i) {
        std::string p = RigReader::Index("slots", i);
        const Json& s = r.RequireObject(slots[i], p);
        r.CheckKeys(s, p, {"name", "bone", "attachment", "color"});
        SlotData slot;
        slot.name = r.RequireString(s, "name", p);
        if (rig.FindSlot(slot.name) >= 0) r.Fail(p + ".name", "duplicate slot '" + slot.name + "'");
        std::string bone = r.RequireString(s, "bone", p);
        slot.bone = rig.FindBone(bone);
        if (slot.bone < 0) r.Fail(p + ".bone", "unknown bone '" + bone + "'");
        std::string att = r.String(s, "attachment", p, "");
        // The name is interned without checking that it exists, because skins are read later;
        // CheckSetupAttachments does that. An absent or empty name leaves -1, an empty slot.
        if (!att.empty()) slot.attachment = Intern(rig.attachmentNames, att);
        slot.color = r.ColorValue(s, "color", p, Color::White());
        rig.slots.push_back(std::move(slot));
    }
}

RegionAttachment ReadAttachment(const RigReader& r, const Json& a, const std::string& p, RigData& rig) {
    r.RequireObject(a, p);
    r.CheckKeys(a, p, {"sprite", "x", "y", "rotation", "scaleX", "scaleY", "color"});
    RegionAttachment att;
    std::string sprite = r.RequireString(a, "sprite", p);
    if (!IsSpriteName(sprite)) r.Fail(p + ".sprite", "'" + sprite + "' is not a sprite name \"group/name\"");
    // Attachments that use the same sprite share one index.
    att.sprite = Intern(rig.sprites, sprite);
    att.position = {r.Number(a, "x", p, 0), r.Number(a, "y", p, 0)};
    att.rotation = r.Number(a, "rotation", p, 0);
    att.scale = {r.Number(a, "scaleX", p, 1), r.Number(a, "scaleY", p, 1)};
    att.color = r.ColorValue(a, "color", p, Color::White());
    // Bakes in the three fields above, so it has to come after them; changing one later would
    // leave `local` stale.
    att.local = Affine::TRS(att.position, att.rotation, att.scale);
    return att;
}

// Fills `skin` with one entry per attachment, while the attachments themselves go into the
// rig-wide list. It must not grow rig.skins, since `skin` may be a reference into that vector.
void ReadSkin(const RigReader& r, const Json& skinJson, const std::string& p, SkinData& skin, RigData& rig) {
    r.RequireObject(skinJson, p);
    for (auto slotIt = skinJson.begin(); slotIt != skinJson.end(); ++slotIt) {
        std::string sp = RigReader::Join(p, slotIt.key());
        int slot = rig.FindSlot(slotIt.key());
        if (slot < 0) r.Fail(sp, "unknown slot '" + slotIt.key() + "'");
        r.RequireObject(*slotIt, sp);
        for (auto attIt = slotIt->begin(); attIt != slotIt->end(); ++attIt) {
            std::string ap = RigReader::Join(sp, attIt.key());
            if (attIt.key().empty()) r.Fail(ap, "attachment names must not be empty");
            rig.attachments.push_back(ReadAttachment(r, *attIt, ap, rig));
            int name = Intern(rig.attachmentNames, attIt.key());
            // The attachment was just pushed, so its index is the last one: with four stored
            // before, the size is now 5 and the index 4.
            skin.entries.push_back({slot, name, static_cast<int>(rig.attachments.size()) - 1});
        }
    }
    // SkinData::Find does a binary search and needs this order. The JSON object is walked by key,
    // not by slot index: with slots "torso" (0) and "arm" (1), "arm" comes first and its entries
    // would precede those of slot 0.
    std::sort(skin.entries.begin(), skin.entries.end(), [](const SkinData::Entry& a, const SkinData::Entry& b) {
        return a.slot != b.slot ? a.slot < b.slot : a.name < b.name;
    });
}

void ReadSkins(const RigReader& r, const Json& doc, RigData& rig) {
    // Added before the section is looked at, so skins[0] exists even in a rig without skins.
    rig.skins.push_back(SkinData{"default", {}});
    if (!doc.contains("skins")) return;
    const Json& skins = r.RequireObject(doc["skins"], "skins");
    // Filled in place in skins[0], wherever it stands in the object; the loop below skips it so
    // that it is not added twice.
    if (skins.contains("default")) ReadSkin(r, skins["default"], "skins.default", rig.skins[0], rig);
    for (auto it = skins.begin(); it != skins.end(); ++it) {
        if (it.key() == "default") continue;
        if (it.key().empty()) r.Fail("skins", "skin names must not be empty");
        SkinData skin{it.key(), {}};
        ReadSkin(r, *it, "skins." + it.key(), skin, rig);
        rig.skins.push_back(std::move(skin));
    }
}

// A slot's setup attachment has to exist in some skin, or the name is a typo.
void CheckSetupAttachments(const RigReader& r, const RigData& rig) {
    for (size_t i = 0; i < rig.slots.size(); ++i) {
        int name = rig.slots[i].attachment;
        if (name < 0) continue;
        // One skin is enough, and it need not be the default: a name that only a single
        // alternative skin provides for this slot passes. The same name on a different slot does
        // not count.
        bool found = std::any_of(rig.skins.begin(), rig.skins.end(),
                                 [&](const SkinData& s) { return s.Find(static_cast<int>(i), name) >= 0; });
        if (!found)
            r.Fail(RigReader::Index("slots", i) + ".attachment", "no skin has an attachment '" +
                                                                     rig.attachmentNames[static_cast<size_t>(name)] +
                                                                     "' for slot '" + rig.slots[i].name + "'");
    }
}

// Without a "mix" section the table keeps its default of 0 and has no pairs.
void ReadMix(const RigReader& r, const Json& doc, RigData& rig) {
    if (!doc.contains("mix")) return;
    const Json& mix = r.RequireObject(doc["mix"], "mix");
    r.CheckKeys(mix, "mix", {"default", "pairs"});
    rig.mix.defaultMix = r.Number(mix, "default", "mix", 0);
    if (rig.mix.defaultMix < 0) r.Fail("mix.default", "must not be negative");
    if (!mix.contains("pairs")) return;
    const Json& pairs = r.RequireArray(mix["pairs"], "mix.pairs");
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::string p = RigReader::Index("mix.pairs", i);
        const Json& m = r.RequireObject(pairs[i], p);
        r.CheckKeys(m, p, {"from", "to", "duration"});
        std::string from = r.RequireString(m, "from", p), to = r.RequireString(m, "to", p);
        // Pairs are stored by animation index, so the animations must already be in the rig.
        int a = rig.FindAnimation(from), b = rig.FindAnimation(to);
        if (a < 0) r.Fail(p + ".from", "unknown animation '" + from + "'");
        if (b < 0) r.Fail(p + ".to", "unknown animation '" + to + "'");
        float d = r.RequireNumber(m, "duration", p);
        if (d < 0) r.Fail(p + ".duration", "must not be negative");
        // If the same from/to pair is listed twice, the later duration replaces the earlier one.
        rig.mix.Set(a, b, d);
    }
}

}  // namespace

// The rig stays mutable while the readers run and becomes const on return.
std::shared_ptr<const RigData> ParseRig(const Json& doc, const std::string& name, const std::string& file) {
    RigReader r(file);
    r.RequireObject(doc, "");
    r.CheckKeys(doc, "", {"bones", "slots", "skins", "animations", "mix"});
    auto rig = std::make_shared<RigData>();
    rig->name = name;
    rig->file = file;
    ReadBones(r, doc, *rig);
    ReadSlots(r, doc, *rig);
    ReadSkins(r, doc, *rig);
    // Needs every skin loaded, since a setup attachment may come from any of them.
    CheckSetupAttachments(r, *rig);
    // Has to run before ReadMix, which looks up animation names. A rig without animations is
    // accepted, but any mix pair in it then fails as unknown.
    if (doc.contains("animations")) ReadRigAnimations(r, r.RequireObject(doc["animations"], "animations"), *rig);
    ReadMix(r, doc, *rig);
    return rig;
}

// Only the stem becomes the name, so files with the same name in different folders give rigs with
// equal names; `file` keeps the path to tell them apart.
std::shared_ptr<const RigData> LoadRigFile(const std::filesystem::path& file) {
    Json doc = ReadAnimJsonFile<RigError>(file);
    return ParseRig(doc, file.stem().string(), file.string());
}

}  // namespace pk
