/*
 * Turns coin pickups into labels that are moved by hand each frame. Show converts the world point
 * to units of the canvas root and queues an entry; Update ages each entry, places its label along
 * a rise and then a flight, and destroys those that arrive, which starts the counter's bump. Start
 * and target share the canvas root's local space, so they can be blended directly.
 */
#include "game/level/CoinPopups.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace pk {

PK_REGISTER_COMPONENT(CoinPopups, [](TypeBuilder<CoinPopups>& t) {
    t.Field("riseTime", &CoinPopups::riseTime)
        .Field("flyTime", &CoinPopups::flyTime)
        .Field("rise", &CoinPopups::rise)
        .Field("fontSize", &CoinPopups::fontSize)
        .Field("color", &CoinPopups::color);
    t.RequireComponent<RectTransform>("the pop-ups fly to this counter's rectangle");
});

namespace {
constexpr float kBumpTime = 0.18f;
// Eases in and out with zero slope at both ends: 0.25 gives about 0.16, 0.5 gives 0.5.
float Smooth(float t) { return t * t * (3 - 2 * t); }
}  // namespace

Transform* CoinPopups::Root() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return t;
    return nullptr;
}

// Dividing by the root's scale turns canvas pixels into root units: at scale 2, (800, 100) becomes
// (400, 50).
Vec2 CoinPopups::Target() const {
    auto* rt = GetComponent<RectTransform>();
    Transform* root = Root();
    if (!rt || !root) return {};
    Vec2 canvasPoint = rt->localToCanvas().Apply(rt->rect().center());
    float scale = root->localScale().x;
    return scale > 0 ? canvasPoint / scale : canvasPoint;
}

void CoinPopups::Show(Vec2 world, int amount) {
    Transform* root = Root();
    Camera* cam = Camera::main();
    if (!root || !cam || amount <= 0) return;
    float scale = root->localScale().x;
    Vec2 at = cam->WorldToScreen(world) / (scale > 0 ? scale : 1.0f);
    GameObject* go = engine().CreateObject("CoinPopup", root);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetFixed({0, 0}, {220, 70}, at);
    auto* label = go->AddComponent<Label>();
    std::string text = std::to_string(amount);
    text.insert(text.begin(), '+');
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->bold = true;
    label->wrap = false;
    label->color = color;
    label->outline = Color{0.36f, 0.2f, 0.02f, 1};
    label->outlineWidth = 4;
    flying_.push_back({Ref<GameObject>(go), at, 0});
}

void CoinPopups::Update() {
    const float dt = Time::deltaTime();
    if (bump_ > 0) {
        // The clamp matters: the last bump frame then has sin(0) = 0 and leaves the scale at
        // exactly 1. The peak, 1.18, comes halfway, at 0.09 s.
        bump_ = std::max(0.0f, bump_ - dt);
        float k = 1 + 0.18f * std::sin(3.14159265f * bump_ / kBumpTime);
        transform()->SetLocalScale({k, k});
    }
    if (flying_.empty()) return;
    const Vec2 target = Target();
    for (Popup& p : flying_) {
        p.age += dt;
        GameObject* go = p.label.Get();
        if (!go) continue;
        auto* rt = go->GetComponent<RectTransform>();
        auto* label = go->GetComponent<Label>();
        // Canvas y grows downward here, so subtracting rise lifts the label.
        Vec2 risen = p.from - Vec2{0, rise};
        Vec2 pos;
        float alpha = 1, size = 1;
        if (p.age < riseTime) {
            pos = p.from + (risen - p.from) * Smooth(p.age / riseTime);
        } else {
            // With the defaults, age 0.475 gives f = 0.5 and e = 0.25: a quarter of the way. The
            // cap stops a long frame from overshooting, and the floor avoids dividing by a zero
            // flyTime.
            float f = std::min(1.0f, (p.age - riseTime) / std::max(flyTime, 1e-3f));
            float e = f * f;  // speeds up toward the counter
            pos = risen + (target - risen) * e;
            size = 1 - 0.45f * e;
            alpha = f > 0.75f ? 1 - (f - 0.75f) / 0.25f : 1;
        }
        rt->anchoredPosition = pos;
        go->transform()->SetLocalScale({size, size});
        label->color.a = color.a * alpha;
    }
    // A label destroyed elsewhere is dropped without a bump. Several arrivals in one frame restart
    // the same bump, not one each.
    auto done = [&](Popup& p) {
        if (!p.label) return true;
        if (p.age < riseTime + flyTime) return false;
        engine().Destroy(p.label.Get());
        bump_ = kBumpTime;
        return true;
    };
    std::erase_if(flying_, done);
}

// The scale is reset here because a bump cut off midway would otherwise leave the counter
// enlarged.
void CoinPopups::OnDisable() {
    for (Popup& p : flying_)
        if (GameObject* go = p.label.Get()) engine().Destroy(go);
    flying_.clear();
    bump_ = 0;
    transform()->SetLocalScale({1, 1});
}

}  // namespace pk
