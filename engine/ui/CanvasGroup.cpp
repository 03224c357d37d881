/*
 * Registers the group's alpha and its two switches as fields under their member names.
 */
#include "engine/ui/CanvasGroup.hpp"

namespace pk {

PK_REGISTER_COMPONENT(CanvasGroup, [](TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
});

}  // namespace pk
