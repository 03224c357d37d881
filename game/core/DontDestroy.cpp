/*
 * Marks its object to survive scene loads when it awakes.
 */
#include "game/core/DontDestroy.hpp"

#include "engine/core/Engine.hpp"

namespace pk {

PK_REGISTER_COMPONENT(DontDestroy, nullptr);

void DontDestroy::Awake() { engine().DontDestroyOnLoad(gameObject()); }

}  // namespace pk
