#include "engine/ui/RectMask.hpp"

namespace pk {

PK_REGISTER_COMPONENT(RectMask, nullptr);

}  // namespace pk
