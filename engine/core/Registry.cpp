/*
 * Keeps the component types that registrations declare, findable by name or by C++ type, and
 * applies their link rules to components. A check first flattens a type's inheritance into an
 * ordered list, bases ahead of the types built on them, then runs each entry's rules on the same
 * component.
 */
#include "engine/core/Registry.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace pk {

// The result points into the fields vector, so adding another field may invalidate it.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// A local static exists by the time of the first call, whichever source file's registration runs
// first during static initialization.
Registry& Registry::Instance() {
    static Registry r;
    return r;
}

bool Registry::AddInfo(TypeInfo info) {
    // The first registration of a name wins; a later one is dropped before either map changes.
    if (byName_.count(info.name)) {
        Log::Error("component type registered twice: " + info.name);
        return false;
    }
    auto p = std::make_unique<TypeInfo>(std::move(info));
    // byName_ owns the TypeInfo and byType_ borrows it. Moving the unique_ptr leaves the object's
    // address unchanged, so this pointer stays good.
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

namespace {
// A type's registration after the ones it inherits rules from, each once.
void RulesInOrder(const Registry& r, const TypeInfo& info, std::vector<const TypeInfo*>& order, bool& unregistered) {
    for (std::type_index b : info.bases) {
        const TypeInfo* base = r.Find(b);
        if (!base)
            unregistered = true;
        else
            RulesInOrder(r, *base, order, unregistered);
    }
    // Added after its bases and only if absent: for D on B and C, both on A, the order is A, B, C,
    // D, and A's rules run once.
    if (std::find(order.begin(), order.end(), &info) == order.end()) order.push_back(&info);
}
constexpr const char* kUnregisteredBase = "its registration inherits rules from a type that is not registered";
}  // namespace

void Registry::CheckLinks(const Component& c, LinkProblems& out) const {
    const TypeInfo* info = c.typeInfo();
    if (!info) return;
    std::vector<const TypeInfo*> order;
    bool unregistered = false;
    RulesInOrder(*this, *info, order, unregistered);
    // A missing base is reported, yet the rules that were found still run.
    if (unregistered) out.Add("", kUnregisteredBase);
    for (const TypeInfo* t : order) {
        for (const std::string& e : t->declarationErrors) out.Add("", "its registration is wrong: " + e);
        for (const LinkRule& rule : t->rules) rule(c, out);
    }
}

std::vector<std::string> Registry::DeclarationProblems() const {
    std::vector<std::string> out;
    // Names are sorted, so the report does not depend on hash order.
    for (const std::string& name : Names()) {
        const TypeInfo& info = *byName_.at(name);
        std::vector<const TypeInfo*> order;
        bool unregistered = false;
        RulesInOrder(*this, info, order, unregistered);
        // This covers the whole chain of bases, while the declaration errors below are the type's
        // own, which lists a base's mistake once, under the base.
        if (unregistered) out.push_back(name + ": " + kUnregisteredBase);
        for (const std::string& e : info.declarationErrors) out.push_back(name + ": " + e);
    }
    return out;
}

std::vector<std::string> Registry::Names() const {
    std::vector<std::string> out;
    for (auto& [k, _] : byName_) out.push_back(k);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace pk
