/*
 * Stores component descriptions and finds them by name or by C++ type. The name map owns each
 * entry and the type map points into it.
 */
#include "engine/core/Registry.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace pk {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

Registry& Registry::Instance() {
    // Created on first use, so registrations from static initializers find it ready whatever order
    // they run in.
    static Registry r;
    return r;
}

bool Registry::AddInfo(TypeInfo info) {
    // The first registration of a name wins; a repeat is logged and changes neither map.
    if (byName_.count(info.name)) {
        Log::Error("component type registered twice: " + info.name);
        return false;
    }
    auto p = std::make_unique<TypeInfo>(std::move(info));
    // The entry lives on the heap, so this pointer stays valid when the maps rehash. A type
    // registered under a second name is found by type as the later entry.
    byType_[p->type] = p.get();
    std::string key = p->name;
    byName_[key] = std::move(p);
    return true;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::Names() const {
    std::vector<std::string> out;
    for (auto& [k, _] : byName_) out.push_back(k);
    // Sorted because an unordered_map has no dependable order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace pk
