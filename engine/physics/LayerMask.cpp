/*
 * Converts between layer names and bit masks. Names are looked up in the current engine; without
 * one only "Default" is known, as layer 0. GetMask skips unknown names with a warning, while the
 * codec reports them as load failures.
 */
#include "engine/physics/LayerMask.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace pk {

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0 || layer >= 32) {
            Log::Warning("LayerMask: unknown layer \"" + std::string(n) + "\"");
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9.
        mask |= 1 << layer;
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    return Engine::HasCurrent() ? Engine::Current().LayerFromName(name) : (name == "Default" ? 0 : -1);
}

std::string LayerMask::LayerToName(int layer) {
    if (Engine::HasCurrent()) return Engine::Current().LayerName(layer);
    return layer == 0 ? "Default" : "";
}

void FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& v, LoadContext& c) {
    if (j.is_number_integer()) {
        v.value = j.get<int>();
        return;
    }
    if (!j.is_array()) c.Fail("expected a list of layer names or an integer mask");
    // The mask is gathered apart and stored after the loop; an empty list gives 0, which contains
    // no layer.
    int mask = 0;
    for (auto& e : j) {
        if (!e.is_string()) c.Fail("expected a list of layer names");
        int layer = LayerMask::NameToLayer(e.get<std::string>());
        if (layer < 0 || layer >= 32) c.Fail("unknown layer \"" + e.get<std::string>() + "\"");
        mask |= 1 << layer;
    }
    v.value = mask;
}

}  // namespace pk
