#pragma once
#include <functional>
#include <string>
#include <vector>

namespace pk {

class GameObject;
class Engine;

// Extra checks the scene validator runs on every built (never awake) scene. The game
// registers its own (a level needs a door...) without the engine knowing what they mean.
struct SceneCheck {
    std::string name;
    // Adds one line per problem, each naming the object and field it is about.
    std::function<void(Engine&, const std::string& sceneName, const std::vector<GameObject*>& objects,
                       std::vector<std::string>& problems)>
        run;
};

class SceneChecks {
public:
    static std::vector<SceneCheck>& All();
    static bool Add(SceneCheck check);
};

// Checks of the whole content set (a catalogue entry without a scene...), run once.
struct ContentCheck {
    std::string name;
    std::function<void(Engine&, std::vector<std::string>& problems)> run;
};

class ContentChecks {
public:
    static std::vector<ContentCheck>& All();
    static bool Add(ContentCheck check);
};

}  // namespace pk
