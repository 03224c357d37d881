/*
 * Turns the animations of a rig document into Animation records appended to RigData.
 * ReadRigAnimations gives each section to its own reader; the readers share ReadKeys, which checks
 * key order, and return their last key time, from which the duration is worked out. Bone, slot and
 * attachment names are resolved to indices at once, so those parts of the rig and its skins must
 * be read before this runs. Event names are instead added to the rig as they are met. The code
 * relies on RigReader::Fail not returning, since a failed lookup would otherwise go on as index
 * -1.
 */
#include <algorithm>

#include "engine/anim/skeleton/RigReader.hpp"

namespace pk {

namespace {

using Json = nlohmann::json;

// Reads the key array at `p`, calling read(keyJson, keyPath, time) per key; times must rise.
template <class F>
float ReadKeys(const RigReader& r, const Json& keys, const std::string& p, F read) {
    r.RequireArray(keys, p);
    if (keys.empty()) r.Fail(p, "needs at least one key");
    // Starting below zero lets a first key at time 0 pass the rising check. Equal times are
    // refused too: 0, 0.5, 0.5 fails at the third key.
    float last = -1;
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string kp = RigReader::Index(p, i);
        const Json& k = r.RequireObject(keys[i], kp);
        float t = r.RequireNumber(k, "time", kp);
        if (t < 0) r.Fail(kp + ".time", "must not be negative");
        if (t <= last) r.Fail(kp + ".time", "keys must be in rising time order");
        last = t;
        read(k, kp, t);
    }
    // Times rise strictly, so the last one is also the largest.
    return last;
}

// Returns the latest key time over the bones' timelines, or 0 when there are none. The caller must
// have sized anim.keyed, which is written by index here.
float ReadBoneTimelines(const RigReader& r, const Json& bones, const std::string& p, RigData& rig, Animation& anim) {
    float end = 0;
    r.RequireObject(bones, p);
    for (auto it = bones.begin(); it != bones.end(); ++it) {
        std::string bp = RigReader::Join(p, it.key());
        int bone = rig.FindBone(it.key());
        if (bone < 0) r.Fail(bp, "unknown bone '" + it.key() + "'");
        r.RequireObject(*it, bp);
        r.CheckKeys(*it, bp, {"rotate", "translate", "scale"});
        for (auto tl = it->begin(); tl != it->end(); ++tl) {
            std::string tp = RigReader::Join(bp, tl.key());
            BoneTimeline timeline;
            timeline.bone = bone;
            // CheckKeys has limited the names to these three, so the last branch can only mean
            // "scale".
            timeline.property = tl.key() == "rotate"      ? BoneProperty::Rotate
                                : tl.key() == "translate" ? BoneProperty::Translate
                                                          : BoneProperty::Scale;
            // An axis left out of a key takes the value that changes nothing: {"x": 2} reads as
            // (2, 1) for scale but (2, 0) for translate.
            float fallback = timeline.property == BoneProperty::Scale ? 1.0f : 0.0f;
            end = std::max(end, ReadKeys(r, *tl, tp, [&](const Json& k, const std::string& kp, float t) {
                               VecKey key;
                               key.time = t;
                               if (timeline.property == BoneProperty::Rotate) {
                                   r.CheckKeys(k, kp, {"time", "angle", "curve"});
                                   // A rotation uses only the first component of the shared key
                                   // type; the second stays 0.
                                   key.value = {r.Number(k, "angle", kp, 0), 0};
                               } else {
                                   r.CheckKeys(k, kp, {"time", "x", "y", "curve"});
                                   key.value = {r.Number(k, "x", kp, fallback), r.Number(k, "y", kp, fallback)};
                               }
                               key.curve = r.Curve(k, kp);
                               timeline.keys.push_back(key);
                           }));
            // Flags this property as driven by the animation, in an array with one entry per
            // property id. ApplyAnimation's mask depends on knowing which properties an animation
            // keys.
            anim.keyed[static_cast<size_t>(rig.BonePropertyId(bone, timeline.property))] = 1;
            anim.boneTimelines.push_back(std::move(timeline));
        }
    }
    return end;
}

// True when at least one skin has the attachment for this slot. Other skins may lack it, so a key
// that passes this check need not resolve under each skin.
bool SlotHasAttachment(const RigData& rig, int slot, int name) {
    return std::any_of(rig.skins.begin(), rig.skins.end(), [&](const SkinData& s) { return s.Find(slot, name) >= 0; });
}

float ReadSlotTimelines(const RigReader& r, const Json& slots, const std::string& p, RigData& rig, Animation& anim) {
    float end = 0;
    r.RequireObject(slots, p);
    for (auto it = slots.begin(); it != slots.end(); ++it) {
        std::string sp = RigReader::Join(p, it.key());
        int slot = rig.FindSlot(it.key());
        if (slot < 0) r.Fail(sp, "unknown slot '" + it.key() + "'");
        r.RequireObject(*it, sp);
        r.CheckKeys(*it, sp, {"attachment", "color"});
        if (it->contains("attachment")) {
            SlotAttachmentTimeline tl{slot, {}};
            end = std::max(end, ReadKeys(r, (*it)["attachment"], sp + ".attachment",
                                         [&](const Json& k, const std::string& kp, float t) {
                                             // Attachment keys switch rather than blend, so
                                             // "curve" is not accepted here as it is for colours.
                                             r.CheckKeys(k, kp, {"time", "name"});
                                             // The name index stays -1 when the document says
                                             // null, which is how a key hides the slot.
                                             AttachmentKey key{t, -1};
                                             // A missing name is an error rather than another way
                                             // to write null, so a forgotten name cannot quietly
                                             // hide the slot.
                                             if (!k.contains("name"))
                                                 r.Fail(kp + ".name", "is required (null hides the slot)");
                                             if (!k["name"].is_null()) {
                                                 std::string n = r.RequireString(k, "name", kp);
                                                 key.name = rig.FindAttachmentName(n);
                                                 // A name can be known to the rig yet belong only to
                                                 // other slots, so both the lookup and the slot are
                                                 // checked.
                                                 if (key.name < 0 || !SlotHasAttachment(rig, slot, key.name))
                                                     r.Fail(kp + ".name", "no skin has an attachment '" + n +
                                                                              "' for slot '" + it.key() + "'");
                                             }
                                             tl.keys.push_back(key);
                                         }));
            anim.keyed[static_cast<size_t>(rig.SlotPropertyId(slot, SlotProperty::Attachment))] = 1;
            anim.attachmentTimelines.push_back(std::move(tl));
        }
        if (it->contains("color")) {
            SlotColorTimeline tl{slot, {}};
            end = std::max(
                end, ReadKeys(r, (*it)["color"], sp + ".color", [&](const Json& k, const std::string& kp, float t) {
                    r.CheckKeys(k, kp, {"time", "color", "curve"});
                    // Checked first because ColorValue is given white as its fallback, and a
                    // forgotten colour would otherwise pass as a white key.
                    if (!k.contains("color")) r.Fail(kp + ".color", "is required");
                    tl.keys.push_back({t, r.ColorValue(k, "color", kp, Color::White()), r.Curve(k, kp)});
                }));
            anim.keyed[static_cast<size_t>(rig.SlotPropertyId(slot, SlotProperty::Color))] = 1;
            anim.colorTimelines.push_back(std::move(tl));
        }
    }
    return end;
}

float ReadEvents(const RigReader& r, const Json& events, const std::string& p, RigData& rig, Animation& anim) {
    // ReadKeys applies its strict order here as well, so two events in one animation cannot share
    // a time.
    return ReadKeys(r, events, p, [&](const Json& k, const std::string& kp, float t) {
        r.CheckKeys(k, kp, {"time", "name", "int", "float", "string"});
        EventKey e;
        e.time = t;
        std::string name = r.RequireString(k, "name", kp);
        e.event = rig.FindEvent(name);
        // The first use of an unknown name adds it to the rig, and later uses in any animation
        // find the same index. With two names already listed, a new one gets index 2.
        if (e.event < 0) {
            rig.eventNames.push_back(name);
            e.event = static_cast<int>(rig.eventNames.size()) - 1;
        }
        // The cast drops any fraction, so 2.7 is stored as 2.
        e.intValue = static_cast<int>(r.Number(k, "int", kp, 0));
        e.floatValue = r.Number(k, "float", kp, 0);
        e.stringValue = r.String(k, "string", kp, "");
        anim.events.push_back(std::move(e));
    });
}

}  // namespace

void ReadRigAnimations(const RigReader& r, const Json& animations, RigData& rig) {
    for (auto it = animations.begin(); it != animations.end(); ++it) {
        std::string p = "animations." + it.key();
        if (it.key().empty()) r.Fail("animations", "animation names must not be empty");
        const Json& a = r.RequireObject(*it, p);
        r.CheckKeys(a, p, {"duration", "bones", "slots", "events"});
        Animation anim;
        anim.name = it.key();
        // Must come before the section readers, which set flags in this array by property id. The
        // ids depend on the rig's bones and slots, so neither may be added afterwards.
        anim.keyed.assign(static_cast<size_t>(rig.PropertyCount()), 0);
        float end = 0;
        if (a.contains("bones")) end = std::max(end, ReadBoneTimelines(r, a["bones"], p + ".bones", rig, anim));
        if (a.contains("slots")) end = std::max(end, ReadSlotTimelines(r, a["slots"], p + ".slots", rig, anim));
        if (a.contains("events")) end = std::max(end, ReadEvents(r, a["events"], p + ".events", rig, anim));
        // Without "duration" the animation ends at its last key: bone keys up to 0.8 and slot keys
        // up to 1.2 give 1.2. A written 2 is kept and leaves time after the last key, while 1
        // fails because a key would lie beyond the end. An animation with no keys and no duration
        // lasts 0 seconds.
        anim.duration = r.Number(a, "duration", p, end);
        if (anim.duration < end) r.Fail(p + ".duration", "is shorter than the last key (" + std::to_string(end) + ")");
        rig.animations.push_back(std::move(anim));
    }
}

}  // namespace pk
