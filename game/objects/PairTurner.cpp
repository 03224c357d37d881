/*
 * Gives each of two parts a new rotation tween on every call, replacing the one its slot held from
 * the call before.
 */
#include "game/objects/PairTurner.hpp"

#include "engine/tween/TweenAdapters.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace pk {

namespace {
// The old tween is killed before its handle is overwritten; a null part just leaves the slot
// empty.
void Restart(TweenRunner& runner, TweenHandle& slot, Transform* part, float goal, float seconds) {
    if (!slot.IsNull()) runner.Kill(slot);
    slot = part ? TweenHandle(DORotate(runner, part, goal, seconds).SetEase(Ease::Linear)) : TweenHandle{};
}
}  // namespace

void PairTurner::Drive(Transform* part1, float goal1, Transform* part2, float goal2, float seconds) {
    TweenRunner& runner = TweenSystem::Runner();
    Restart(runner, tween1_, part1, goal1, seconds);
    Restart(runner, tween2_, part2, goal2, seconds);
}

}  // namespace pk
