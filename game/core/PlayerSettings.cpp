/*
 * Keeps the player's options in the key-value store and passes them to the systems that use them.
 * Getters read the store afresh, while setters write a value and bump a shared change counter.
 * Storing and applying are separate steps: after a new shake or language setting the matching
 * Apply method still has to run, whereas Bind and ResetControls apply the bindings themselves.
 * Bindings are the defaults with the stored document over them, and Bind edits that merged set and
 * stores it back.
 */
#include "game/core/PlayerSettings.hpp"

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/run/Prefs.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Localization.hpp"

namespace pk {

namespace {
KeyValueStore& S() { return Prefs::Get(); }
// Counts changes since the program started and is not stored, so a reader keeps the last number it
// saw and compares for inequality.
std::atomic<unsigned> gRevision{0};
void Changed() { ++gRevision; }

constexpr const char* kShake = "ScreenShake";
constexpr const char* kLanguage = "Language";
constexpr const char* kTouchScale = "TouchControlsScale";
constexpr const char* kTouchOpacity = "TouchControlsOpacity";
constexpr const char* kLeftHanded = "TouchControlsLeftHanded";
constexpr const char* kBindings = "ControlBindings";

bool IsPad(const std::string& key) { return key.starts_with("gamepad_"); }

// The list of keys an action reads in a bindings table.
std::vector<std::string>& ListOf(InputBindings& b, PlayerSettings::Action a) {
    // The returned reference points into b, so b must outlive it; operator[] adds an empty list
    // when the entry is missing.
    switch (a) {
        case PlayerSettings::Action::Left:
            return b.axes["Horizontal"].negative;
        case PlayerSettings::Action::Right:
            return b.axes["Horizontal"].positive;
        case PlayerSettings::Action::Jump:
            return b.buttons["Jump"];
    }
    return b.buttons["Jump"];
}

// Writes the full lists of the three actions, not just what differs from the defaults, as
// Bindings() hands them back to Apply.
nlohmann::json Document(InputBindings& b) {
    using Action = PlayerSettings::Action;
    return {
        {"buttons", {{"Jump", ListOf(b, Action::Jump)}}},
        {"axes", {{"Horizontal", {{"negative", ListOf(b, Action::Left)}, {"positive", ListOf(b, Action::Right)}}}}}};
}
}  // namespace

PlayerSettings::Shake PlayerSettings::ScreenShake() {
    // Clamping before the cast keeps the result a named enumerator: a stored 7 reads as Full, a
    // stored -1 as Off.
    return static_cast<Shake>(std::clamp(S().GetInt(kShake, 2), 0, 2));
}
void PlayerSettings::SetScreenShake(Shake s) {
    S().SetInt(kShake, static_cast<int>(s));
    Changed();
}
float PlayerSettings::ShakeIntensity(Shake s) {
    switch (s) {
        case Shake::Off:
            return 0;
        case Shake::Reduced:
            return 0.4f;
        case Shake::Full:
            return 1;
    }
    return 1;
}

std::string PlayerSettings::Language() { return S().GetString(kLanguage, ""); }
void PlayerSettings::SetLanguage(const std::string& code) {
    S().SetString(kLanguage, code);
    Changed();
}

float PlayerSettings::TouchScale() { return std::clamp(S().GetFloat(kTouchScale, 1), kMinTouchScale, kMaxTouchScale); }
void PlayerSettings::SetTouchScale(float s) {
    S().SetFloat(kTouchScale, std::clamp(s, kMinTouchScale, kMaxTouchScale));
    Changed();
}
float PlayerSettings::TouchOpacity() { return std::clamp(S().GetFloat(kTouchOpacity, 1), kMinTouchOpacity, 1.0f); }
void PlayerSettings::SetTouchOpacity(float a) {
    S().SetFloat(kTouchOpacity, std::clamp(a, kMinTouchOpacity, 1.0f));
    Changed();
}
bool PlayerSettings::LeftHanded() { return S().GetInt(kLeftHanded, 0) == 1; }
void PlayerSettings::SetLeftHanded(bool on) {
    S().SetInt(kLeftHanded, on ? 1 : 0);
    Changed();
}

const char* PlayerSettings::ActionTerm(Action a) {
    switch (a) {
        case Action::Left:
            return "LEFT";
        case Action::Right:
            return "RIGHT";
        case Action::Jump:
            return "JUMP";
    }
    return "JUMP";
}

InputBindings PlayerSettings::Bindings() {
    InputBindings b = InputBindings::Defaults();
    const std::string stored = S().GetString(kBindings, "");
    if (stored.empty()) return b;
    // With exceptions turned off, bad text gives a discarded value; the test below then skips
    // Apply, and the empty error selects the "not JSON" wording.
    nlohmann::json doc = nlohmann::json::parse(stored, nullptr, false);
    std::string error;
    if (doc.is_discarded() || !b.Apply(doc, kBindings, error))
        Log::Warning(std::string("stored controls unreadable, the defaults are in force: ") +
                     (error.empty() ? "not JSON" : error));
    return b;
}

std::string PlayerSettings::KeyFor(Action a, bool pad) {
    InputBindings b = Bindings();
    for (const std::string& k : ListOf(b, a))
        if (IsPad(k) == pad) return k;
    return "";
}

bool PlayerSettings::Bind(Action a, bool pad, const std::string& key) {
    if (key.empty() || IsPad(key) != pad) return false;
    InputBindings b = Bindings();
    // A key serves one action at a time, so it leaves the other lists before it joins this one.
    for (Action other : kActions)
        if (other != a) std::erase(ListOf(b, other), key);
    std::vector<std::string>& list = ListOf(b, a);
    auto first = std::find_if(list.begin(), list.end(), [&](const std::string& k) { return IsPad(k) == pad; });
    // Only the first key of this kind is replaced: {"space", "up", "gamepad_a"} given "k" becomes
    // {"k", "up", "gamepad_a"}.
    if (first != list.end()) list.erase(first);
    // The key may already sit further down the same list; removing it here avoids a duplicate.
    std::erase(list, key);
    list.insert(list.begin(), key);
    // Must come before ApplyBindings, which reads the bindings back from the store.
    S().SetString(kBindings, Document(b).dump());
    Changed();
    ApplyBindings();
    return true;
}

void PlayerSettings::ResetControls() {
    S().DeleteKey(kBindings);
    S().DeleteKey(kTouchScale);
    S().DeleteKey(kTouchOpacity);
    S().DeleteKey(kLeftHanded);
    Changed();
    ApplyBindings();
}

void PlayerSettings::ApplyBindings() { Input::Get().SetBindings(Bindings()); }

void PlayerSettings::ApplyShake() { TweenSystem::Shake().SetIntensityScale(ShakeIntensity(ScreenShake())); }

void PlayerSettings::ApplyLanguage() {
    const std::string code = Language();
    if (!code.empty() && code != Localization::CurrentLanguage()) Localization::SetLanguage(code);
}

void PlayerSettings::ApplyAll() {
    ApplyShake();
    ApplyBindings();
    ApplyLanguage();
}

unsigned PlayerSettings::revision() { return gRevision.load(); }

}  // namespace pk
