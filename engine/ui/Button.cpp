/*
 * Registers Button with the fields that SelectableFields adds for it.
 */
#include "engine/ui/Button.hpp"

namespace pk {

PK_REGISTER_COMPONENT(Button, [](TypeBuilder<Button>& t) { SelectableFields(t); });

}  // namespace pk
