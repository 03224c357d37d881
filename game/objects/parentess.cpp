/*
 * Finds the end object by name once, at start, and makes it the parent of this object.
 */
#include "game/objects/parentess.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace pk {

PK_REGISTER_COMPONENT(parentess, [](TypeBuilder<parentess>& t) { t.Field("endPoint", &parentess::endPoint); });

void parentess::Start() {
    // Replaces whatever endPoint was loaded with, even when nothing is found.
    endPoint = Ref<GameObject>(engine().Find(kEndPointName));
    GameObject* end = endPoint.Get();
    if (!end) {
        Log::Error(std::string("parentess on '") + name() + "': the scene has no object named \"" + kEndPointName +
                   "\"");
        return;
    }
    transform()->SetParent(end->transform());
    // Puts the object exactly on its new parent, so it follows with no offset.
    transform()->SetPosition(end->transform()->position());
}

}  // namespace pk
