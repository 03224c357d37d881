/*
 * Runs one component past a table of rules and gathers an entry for each required link or part
 * found unset. MissingLinks passes the component and one output vector to the rules in turn; a
 * rule first casts the component to its own type and adds nothing when the cast fails, so a type
 * without a rule yields an empty list. Rules only append, so entries come out in table order, and
 * a component that matches several rules gets the findings of them all. The table is built on
 * first use and then kept for the rest of the run.
 */
#include "game/levels/RequiredLinks.hpp"

#include <functional>

#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/objects/AutoMovePlatform.hpp"
#include "game/objects/BoxMoving.hpp"
#include "game/objects/ButtonRotate.hpp"
#include "game/objects/CaunoiRotate.hpp"
#include "game/objects/CheckMove.hpp"
#include "game/objects/LaserPlate.hpp"
#include "game/objects/LeverPlatformPair.hpp"
#include "game/objects/Move2Platform1.hpp"
#include "game/objects/MoveForSecon.hpp"
#include "game/objects/MoveObj.hpp"
#include "game/objects/MovePlatform1.hpp"
#include "game/objects/MoveRotate.hpp"
#include "game/objects/MovingAuto.hpp"
#include "game/objects/MovingPlatform.hpp"
#include "game/objects/NewMovingPlatform.hpp"
#include "game/objects/NutBamLenScript.hpp"
#include "game/objects/PlateBase.hpp"
#include "game/objects/PlatformFallDown.hpp"
#include "game/objects/PushButton01.hpp"
#include "game/objects/PushButton03.hpp"
#include "game/objects/PushButton05.hpp"
#include "game/objects/PushButton06.hpp"
#include "game/objects/PushButton07.hpp"
#include "game/objects/PushButton08.hpp"
#include "game/objects/PushButtonUp.hpp"
#include "game/objects/Tess.hpp"

namespace pk::levels {

namespace {

// Leaves the field name out, because MissingLink carries that beside it; one text then serves
// every unset link.
constexpr const char* kNotLinked = "not linked: set it to {\"ref\": \"<object id>\"}";

using Out = std::vector<MissingLink>;
using Rule = std::function<void(const Component&, Out&)>;

// Takes the link already reduced to a bool, so the same helper serves references to objects and to
// components alike. A link that is set leaves no entry.
void Need(Out& out, const char* field, bool set) {
    if (!set) out.push_back({field, kNotLinked});
}

// A rule for T and every type derived from it (NewMovingPlatform gets MovingPlatform's too).
template <class T>
Rule For(void (*check)(const T&, Out&)) {
    // Holds a plain function pointer, so a check cannot capture anything: all it knows comes from
    // the component and the output list. Naming T at the call is what lets a lambda convert to
    // that pointer.
    return [check](const Component& c, Out& out) {
        // The pointer form of the cast gives null for a component of another type, which makes a
        // mismatch a silent skip instead of an exception.
        if (auto* t = dynamic_cast<const T*>(&c)) check(*t, out);
    };
}

// Shared by the plates whose three links have these same names. Each link is tested on its own, so
// a platform with neither point gives two entries, StartPoint before EndPoint.
void Shuttle(const PlatformShuttle& s, Out& out) {
    Need(out, "platform", bool(s.platform));
    Need(out, "StartPoint", bool(s.StartPoint));
    Need(out, "EndPoint", bool(s.EndPoint));
}

const std::vector<Rule>& Rules() {
    // Being a local static, the table is built once, on the first call, and the reference handed
    // out stays good until the program exits.
    static const std::vector<Rule> rules = {
        For<PlateBase>([](const PlateBase& p, Out& out) {
            // The field name is empty because the fault lies with the object itself, not with a
            // link that could be filled in.
            if (!p.GetComponent<SpriteRenderer>())
                out.push_back({"", "a plate needs a SpriteRenderer on its own object to show its frames"});
        }),
        For<PushButton01>([](const PushButton01& p, Out& out) {
            Need(out, "Wheely", bool(p.Wheely));
            // Wheely is tested again before it is followed: when unset, it has already been
            // reported above and there is no object to ask for a body.
            if (p.Wheely && !p.Wheely->GetComponent<Rigidbody2D>())
                out.push_back({"Wheely", "\"" + p.Wheely->name() + "\" has no Rigidbody2D to push"});
        }),
        For<LaserPlate>([](const LaserPlate& p, Out& out) { Need(out, "Laser", bool(p.Laser)); }),
        For<PushButton03>([](const PushButton03& p, Out& out) { Shuttle(p, out); }),
        For<PushButton05>([](const PushButton05& p, Out& out) {
            // Either link may be left out, not both; a platform needs both its points.
            if (!p.platform && !p.Laser)
                out.push_back({"platform", "neither a platform nor a Laser is linked: the plate does nothing"});
            else if (p.platform)
                Shuttle(p, out);
        }),
        For<PushButton06>([](const PushButton06& p, Out& out) {
            // Spelled out instead of going through Shuttle, since the links here have other names
            // and there are four of them.
            Need(out, "target", bool(p.target));
            Need(out, "pushUP", bool(p.pushUP));
            Need(out, "StartPoint", bool(p.StartPoint));
            Need(out, "EndPoint", bool(p.EndPoint));
        }),
        For<PushButton07>([](const PushButton07& p, Out& out) { Shuttle(p, out); }),
        For<PushButton08>([](const PushButton08& p, Out& out) {
            // Only the far end is demanded here; a StartPoint is not asked for, unlike in the
            // Shuttle rules.
            Need(out, "platform", bool(p.platform));
            Need(out, "EndPoint", bool(p.EndPoint));
        }),
        For<PushButtonUp>([](const PushButtonUp& p, Out& out) {
            Need(out, "target", bool(p.target));
            Need(out, "pos1", bool(p.pos1));
            Need(out, "pos2", bool(p.pos2));
        }),
        For<NutBamLenScript>([](const NutBamLenScript& p, Out& out) {
            Need(out, "target", bool(p.target));
            Need(out, "pos1", bool(p.pos1));
            Need(out, "pos2", bool(p.pos2));
        }),
        For<ButtonRotate>([](const ButtonRotate& p, Out& out) {
            Need(out, "target1", bool(p.target1));
            Need(out, "target2", bool(p.target2));
        }),
        For<CaunoiRotate>([](const CaunoiRotate& p, Out& out) {
            Need(out, "target1", bool(p.target1));
            Need(out, "target2", bool(p.target2));
        }),
        For<MovingPlatform>([](const MovingPlatform& p, Out& out) {
            Need(out, "platform", bool(p.platform));
            // An empty list gets this single entry: the loop below has nothing to visit, and the
            // range test is skipped for it.
            if (p.points.empty()) out.push_back({"points", "no points to travel between"});
            // Unset entries are reported one by one with their zero-based index, so a list of
            // three whose middle one is unset gives "points[1]".
            for (size_t i = 0; i < p.points.size(); ++i)
                if (!p.points[i]) out.push_back({"points[" + std::to_string(i) + "]", kNotLinked});
            // Valid values run from 0 to size - 1: with 3 points, 2 passes and 3 is reported as "3
            // is outside its 3 points". The size is cast to int so that both sides of the
            // comparison are signed. Without the empty test, a list with no points would be
            // reported a second time here.
            if (!p.points.empty() && (p.pointSelection < 0 || p.pointSelection >= static_cast<int>(p.points.size())))
                out.push_back({"pointSelection", std::to_string(p.pointSelection) + " is outside its " +
                                                     std::to_string(p.points.size()) + " points"});
        }),
        For<NewMovingPlatform>([](const NewMovingPlatform& p, Out& out) {
            // Tests for exactly one point, not for fewer than two: the MovingPlatform rule runs on
            // this type as well and already reports an empty list.
            if (p.points.size() == 1) out.push_back({"points", "needs at least two points"});
        }),
        For<MovePlatform1>([](const MovePlatform1& p, Out& out) {
            Need(out, "platform", bool(p.platform));
            Need(out, "StartPoint", bool(p.StartPoint));
            Need(out, "EndPoint", bool(p.EndPoint));
        }),
        For<MoveForSecon>([](const MoveForSecon& p, Out& out) {
            Need(out, "point1", bool(p.point1));
            Need(out, "point2", bool(p.point2));
            Need(out, "target", bool(p.target));
        }),
        For<AutoMovePlatform>([](const AutoMovePlatform& p, Out& out) { Need(out, "endPos", bool(p.endPos)); }),
        For<MoveObj>([](const MoveObj& p, Out& out) {
            Need(out, "ObjectMove", bool(p.ObjectMove));
            Need(out, "targetPosition", bool(p.targetPosition));
        }),
        For<MovingAuto>([](const MovingAuto& p, Out& out) {
            Need(out, "Rope", bool(p.Rope));
            Need(out, "pos1", bool(p.pos1));
            Need(out, "pos2", bool(p.pos2));
        }),
        For<MoveRotate>([](const MoveRotate& p, Out& out) {
            Need(out, "point1", bool(p.point1));
            Need(out, "point2", bool(p.point2));
            Need(out, "ItemGraphics", bool(p.ItemGraphics));
        }),
        For<CheckMove>([](const CheckMove& p, Out& out) { Need(out, "moveRotate", bool(p.moveRotate)); }),
        For<LeverPlatformPair>([](const LeverPlatformPair& p, Out& out) {
            Need(out, "platform1", bool(p.platform1));
            Need(out, "platform2", bool(p.platform2));
            Need(out, "pos1", bool(p.pos1));
            Need(out, "pos2", bool(p.pos2));
        }),
        For<Move2Platform1>([](const Move2Platform1& p, Out& out) {
            Need(out, "canGat1", bool(p.canGat1));
            Need(out, "canGat2", bool(p.canGat2));
            Need(out, "canGat3", bool(p.canGat3));
        }),
        // These move their own body: without one they stand still.
        For<BoxMoving>([](const BoxMoving& p, Out& out) {
            // A body is looked up on the component's own object, so there is no field to name and
            // the entry's field stays empty.
            if (!p.GetComponent<Rigidbody2D>()) out.push_back({"", "no Rigidbody2D on its object to roll"});
        }),
        For<Tess>([](const Tess& p, Out& out) {
            if (!p.GetComponent<Rigidbody2D>()) out.push_back({"", "no Rigidbody2D on its object to drop"});
        }),
        For<PlatformFallDown>([](const PlatformFallDown& p, Out& out) {
            if (!p.GetComponent<Rigidbody2D>()) out.push_back({"", "no Rigidbody2D on its object to let fall"});
        }),
    };
    return rules;
}

}  // namespace

// Goes through the whole table without stopping at the first match, because a derived type has to
// meet its base type's rule too. A NewMovingPlatform with its platform set, selection 0 and a
// single unset point gets two entries: "points[0]" from the base rule, then "needs at least two
// points".
std::vector<MissingLink> MissingLinks(const Component& c) {
    Out out;
    for (const Rule& r : Rules()) r(c, out);
    return out;
}

}  // namespace pk::levels
