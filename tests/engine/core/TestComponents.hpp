/*
 * Provides a component that writes its life-cycle hooks to one log shared by the whole program,
 * from which tests read the order of calls. Nothing here empties the log, so a test clears it
 * before the part it measures.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"

namespace pk::test {

// Records every hook it receives into a shared log, as "name:Hook".
struct CallLog {
    static std::vector<std::string>& Get() {
        static std::vector<std::string> log;
        return log;
    }
};

class Recorder : public Component {
public:
    std::string label = "r";
    int value = 0;
    float speed = 0;
    bool flag = false;
    Vec2 point;
    Ref<GameObject> target;
    Ref<Recorder> peer;
    std::vector<int> numbers;
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    // With label "a", Start adds "a:Start"; distinct labels keep several recorders apart.
    void Log(const char* hook) { CallLog::Get().push_back(label + ":" + hook); }
};

}  // namespace pk::test
