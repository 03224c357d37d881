/*
 * Turns a component class into a description that can be looked up at run time: how to create it,
 * how to read its fields from JSON and which hooks it overrides. The registration macro runs Add
 * during static initialization; Add fills a TypeInfo, lets the reflect function append fields
 * through a TypeBuilder, and hands the result to the maps. Later lookups return pointers that the
 * registry owns.
 */
#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldCodec.hpp"

namespace pk {

class Component;

// Which hooks a component type overrides, so the engine only calls what does something.
enum HookBits : unsigned {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookCollisionStay = 1u << 3,
    kHookTriggerStay = 1u << 4,
    // Used when nothing is known about the overrides, so no hook is left out.
    kHookAll = 0xffffffffu,
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    // Kept in the order the reflect function adds them. FindField returns the first match, so a
    // repeated name hides the later one.
    std::vector<FieldInfo> fields;
    unsigned hooks = kHookAll;
    const FieldInfo* FindField(std::string_view n) const;
};

template <class T>
class TypeBuilder {
public:
    // Keeps a reference, so the builder must not outlive the TypeInfo it fills.
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    // Member pointers of base classes work too, so a derived type can reuse a base's fields.
    template <class C, class M>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field must belong to the type or a base");
        info_.fields.push_back({name, [member, n = std::string(name)](Component& c, const nlohmann::json& j,
                                                                        LoadContext& ctx) {
                                    // Set before reading so that the codec has the field's name in
                                    // the context. The cast below does no run-time check: the
                                    // reader must be given a component that really is a T.
                                    ctx.field = n;
                                    FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
                                }});
        return *this;
    }

private:
    TypeInfo& info_;
};

class Registry {
public:
    static Registry& Instance();
    template <class T>
    bool Add(const char* name, void (*reflect)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        // Components made by name are built with no arguments, so T needs a default constructor.
        info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.hooks = HooksOf<T>();
        TypeBuilder<T> b(info);
        if (reflect) reflect(b);
        return AddInfo(std::move(info));
    }
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index t) const;
    template <class T> static const TypeInfo* Find() { return Instance().Find(std::type_index(typeid(T))); }
    std::vector<std::string> Names() const;

private:
    template <class T> static unsigned HooksOf();
    bool AddInfo(TypeInfo info);
    // Owns the entries; byType_ holds plain pointers to the same objects.
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace pk

#include "engine/core/Component.hpp"

namespace pk {
// Overrides show in the type of the member pointer, including those inherited from a class between
// T and Component. Overriding Update and LateUpdate gives 1 | 4 = 5. The hooks must be accessible
// here and not overloaded in T, or the pointer cannot be formed.
template <class T> unsigned Registry::HooksOf() {
    // A type that does not override a hook names Component's own member there.
    unsigned h = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) h |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) h |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) h |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D), decltype(&Component::OnCollisionStay2D)>)
        h |= kHookCollisionStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), decltype(&Component::OnTriggerStay2D)>)
        h |= kHookTriggerStay;
    return h;
}
}  // namespace pk

// Registers a component type with the scene loader, beside its class:
//   PK_REGISTER_COMPONENT(Door, [](pk::TypeBuilder<Door>& t) { t.Field("waitTime", &Door::waitTime); });
// The reflect function may be nullptr for a component without fields.
#define PK_CONCAT_INNER(a, b) a##b
// The extra step lets __LINE__ expand to its number before it is pasted. Two registrations on the
// same line of one file would therefore clash.
#define PK_CONCAT(a, b) PK_CONCAT_INNER(a, b)
// The cast turns a captureless lambda, or nullptr, into the function pointer Add expects. A comma
// in the lambda outside parentheses would split it into extra macro arguments.
#define PK_REGISTER_COMPONENT_AS(Type, Name, reflect)                                        \
    [[maybe_unused]] static const bool PK_CONCAT(pk_registered_, __LINE__) =                 \
        ::pk::Registry::Instance().Add<Type>(Name, static_cast<void (*)(::pk::TypeBuilder<Type>&)>(reflect))
// The registered name is the type exactly as written, so a qualified type keeps its namespace in
// the name.
#define PK_REGISTER_COMPONENT(Type, reflect) PK_REGISTER_COMPONENT_AS(Type, #Type, reflect)
