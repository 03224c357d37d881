#pragma once
#include "engine/core/Component.hpp"

namespace pk {

// Drops a copy of the stoneFly template at `spawn` every `time` whole seconds, from start to
// the end of the scene. Keep the template inactive; the copies are switched on. Give the
// template a PooledItem so that stones which never hit anything do not pile up.
class SpawnStone : public Component {
public:
    Ref<GameObject> stoneFly;
    Ref<GameObject> spawn;
    int time = 3;

    void Start() override;

private:
    Routine Spawning();
};

}  // namespace pk
