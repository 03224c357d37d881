/*
 * Starts a timer from LevelManager::timeCarry, adds each frame's delta time and writes the result
 * to the label, if linked.
 */
#include "game/level/TimeLevel.hpp"

#include <cstdio>

#include "engine/core/Time.hpp"
#include "engine/ui/Label.hpp"
#include "game/level/LevelManager.hpp"

namespace pk {

PK_REGISTER_COMPONENT(TimeLevel, [](TypeBuilder<TimeLevel>& t) { t.Field("myText", &TimeLevel::myText); });

std::string TimeLevel::Format(float seconds) {
    // Drops the fraction: 3725.9 becomes 3725 and prints as 01:02:05.
    long s = static_cast<long>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

void TimeLevel::Awake() { timer = LevelManager::timeCarry; }

void TimeLevel::Update() {
    timer += Time::deltaTime();
    if (Label* l = myText.Get()) l->SetText(Format(timer));
}

}  // namespace pk
