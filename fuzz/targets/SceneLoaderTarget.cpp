#include <nlohmann/json.hpp>

#include "BuildPaths.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/SceneLoader.hpp"
#include "engine/core/SceneManager.hpp"
#include "fuzz/targets/FuzzTargets.hpp"

namespace pk::fuzz {
namespace {

// A component with a field of every kind the loader reads, so that each field reader meets
// the fuzzer's values.
enum class FuzzMode { Off, Slow, Fast };

struct FuzzPart {
    int count = 0;
    std::string label;
    std::vector<float> weights;
    static auto Fields() {
        return std::make_tuple(Member("count", &FuzzPart::count), Member("label", &FuzzPart::label),
                               Member("weights", &FuzzPart::weights));
    }
};

class FuzzThing : public Component {
public:
    bool flag = false;
    int number = 0;
    float amount = 0;
    double precise = 0;
    std::string text;
    Vec2 point;
    Color tint;
    FuzzMode mode = FuzzMode::Off;
    std::vector<Vec2> path;
    std::vector<FuzzPart> parts;
    Ref<GameObject> target;
    Ref<FuzzThing> other;
};

}  // namespace
}  // namespace pk::fuzz

PK_ENUM_NAMES(pk::fuzz::FuzzMode, {{"Off", pk::fuzz::FuzzMode::Off},
                                   {"Slow", pk::fuzz::FuzzMode::Slow},
                                   {"Fast", pk::fuzz::FuzzMode::Fast}});

PK_REGISTER_COMPONENT(pk::fuzz::FuzzThing, [](pk::TypeBuilder<pk::fuzz::FuzzThing>& t) {
    using T = pk::fuzz::FuzzThing;
    t.Field("flag", &T::flag).Field("number", &T::number).Field("amount", &T::amount).Field("precise", &T::precise);
    t.Field("text", &T::text).Field("point", &T::point).Field("tint", &T::tint).Field("mode", &T::mode);
    t.Field("path", &T::path).Field("parts", &T::parts).Field("target", &T::target).Field("other", &T::other);
});

namespace pk::fuzz {

// The bytes are a scene and prefabs, one after the other, apart by lines of "----": the
// first is the scene, the others are the prefabs P1, P2, ...
void SceneLoader(std::string_view bytes) {
    Log::SetEchoToStderr(false);
    std::vector<std::string_view> parts;
    constexpr std::string_view kSeparator = "\n----\n";
    for (size_t at = 0;;) {
        size_t next = bytes.find(kSeparator, at);
        parts.push_back(bytes.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) break;
        at = next + kSeparator.size();
    }
    Engine engine(PK_CONTENT_DIR);
    std::vector<std::pair<std::string, nlohmann::json>> prefabs;
    for (size_t i = 1; i < parts.size(); ++i) {
        nlohmann::json prefab;
        std::string why;
        if (ParseJson(parts[i], prefab, why)) prefabs.emplace_back("P" + std::to_string(i), std::move(prefab));
    }
    engine.scenes().AdoptPrefabs(std::move(prefabs));
    try {
        nlohmann::json doc = ParseSceneJson(parts[0], "fuzz.json");
        SceneLoader::Validate(engine, doc, "fuzz.json");
    } catch (const SceneError&) {
        // The loader's own answer to bad data.
    }
}

}  // namespace pk::fuzz
