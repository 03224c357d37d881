/*
 * Keeps the play-time tracker and the player's identity in the store. Init must run first: it
 * counts the session, loads the stored minutes and reports the user id. Update then adds minutes
 * frame by frame, and OnApplicationQuit writes the totals, either when called directly or through
 * OnDestroy. The user property setters end in one call that turns a failure into a warning.
 */
#include <exception>
#include <random>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/run/Prefs.hpp"
#include "game/services/Analytics.hpp"
#include "game/services/RUVOAnalytic.hpp"

namespace pk::RUVOPlugins {

PK_REGISTER_COMPONENT(RUVOAnalytic, nullptr);

namespace {
Ref<RUVOAnalytic> g_tracker;
// 10 digits, 20 capitals and 20 small letters make 50 characters, so the bound of 50 in GetUserId
// must change together with this string.
constexpr const char* kUserIdAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTabcdefghijklmnopqrst";
}  // namespace

RUVOAnalytic* RUVOAnalytic::Instance() {
    if (RUVOAnalytic* t = g_tracker.Get()) return t;
    Engine& e = Engine::Current();
    RUVOAnalytic* t = e.FindObjectOfType<RUVOAnalytic>(true);
    if (!t) {
        GameObject* go = e.CreateObject("[RuvoAnalytic]");
        e.DontDestroyOnLoad(go);
        t = go->AddComponent<RUVOAnalytic>();
    }
    g_tracker = Ref<RUVOAnalytic>(t);
    return t;
}

void RUVOAnalytic::Init() {
    // A second call would count the same run as another session and restart its clock.
    if (isInitilization) return;
    KeyValueStore& s = Prefs::Get();
    startSessionTime = static_cast<float>(Time::realtimeSinceStartup());
    sessionCount = s.GetInt("sessionCount", 0) + 1;
    s.SetInt("sessionCount", sessionCount);
    isInitilization = true;
    minuteTimestamps = s.GetFloat("onlineTimestamp", 0);
    SetUserID(GetUserId());
}

void RUVOAnalytic::Update() {
    // Scaled time: minutes spent paused or frozen do not count as online play.
    second += Time::deltaTime();
    if (second >= 60.0f) {
        second = 0;
        minuteTimestamps += 1;
        Prefs::Get().SetFloat("onlineTimestamp", minuteTimestamps);
    }
}

void RUVOAnalytic::OnApplicationQuit() {
    // Before Init the minutes are still 0 and would overwrite the stored total. quitSaved_ keeps
    // the OnDestroy after a normal quit from saving again.
    if (!isInitilization || quitSaved_) return;
    quitSaved_ = true;
    KeyValueStore& s = Prefs::Get();
    s.SetFloat("onlineTimestamp", minuteTimestamps);
    s.SetFloat("lastSessionTime", static_cast<float>(Time::realtimeSinceStartup()) - startSessionTime);
}

void RUVOAnalytic::OnDestroy() { OnApplicationQuit(); }

void RUVOAnalytic::SetUserID(const std::string& id) { Analytics::SetUserId(id); }

std::string RUVOAnalytic::GetUserId() {
    KeyValueStore& s = Prefs::Get();
    std::string id = s.GetString("user_id", "");
    if (!id.empty()) return id;
    // The run's seeded source keeps headless runs reproducible.
    if (Engine::HasCurrent()) {
        for (int i = 0; i < 20; ++i) id.push_back(kUserIdAlphabet[Random::Shared().Range(0, 50)]);
    } else {
        std::mt19937 gen(std::random_device{}());
        for (int i = 0; i < 20; ++i) id.push_back(kUserIdAlphabet[gen() % 50]);
    }
    // Stored at once, so later calls and later runs return the same id.
    s.SetString("user_id", id);
    return id;
}

void RUVOAnalytic::SetUserProperties(const std::string& key, const DetailValue& value) {
    try {
        Analytics::SetUserProperty(key, TextOf(value));
    } catch (const std::exception& e) {
        pk::Log::Warning(std::string("analytics user property not set: ") + e.what());
    }
}

void RUVOAnalytic::SetUserProperties(UserProperties key, const DetailValue& value) {
    SetUserProperties(ToString(key), value);
}

void RUVOAnalytic::SetGameProgessProperties(int gameProgressValue, int maxReachedProgressValue) {
    // Only progress at or beyond the maximum is sent: with a maximum of 7, a value of 7 goes out
    // and 5 does not.
    if (gameProgressValue >= maxReachedProgressValue)
        SetUserProperties(UserProperties::gameProgressProperty, gameProgressValue);
}

}  // namespace pk::RUVOPlugins
