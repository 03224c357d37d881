#pragma once

namespace pk {

class GameObject;

namespace motion {
// A plate's laser is on while the plate is up and off while it is down. The laser is looked
// up on the holder or below it; returns false when there is none.
bool SwitchPlateLaser(GameObject* holder, bool pressed);
}  // namespace motion

}  // namespace pk
