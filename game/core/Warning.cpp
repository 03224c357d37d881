/*
 * Deactivates its object on trigger entry, whichever collider came in.
 */
#include "game/core/Warning.hpp"

#include "engine/core/Engine.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Warning, nullptr);

void Warning::OnTriggerEnter2D(Collider2D*) { gameObject()->SetActive(false); }

}  // namespace pk
