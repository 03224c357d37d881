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
#include "engine/core/LinkProblems.hpp"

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

// A rule a component must meet once its scene is built and its references resolved.
using LinkRule = std::function<void(const Component&, LinkProblems&)>;

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
    LinkRule needLink;  // for a link field (a Ref or a list of them): says when it is not set
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    unsigned hooks = kHookAll;
    std::vector<LinkRule> rules;                 // in declaration order
    std::vector<std::type_index> bases;          // registered types whose rules apply too
    std::vector<std::string> declarationErrors;  // rules that name no link field
    const FieldInfo* FindField(std::string_view n) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    // Member pointers of base classes work too, so a derived type can reuse a base's fields.
    template <class C, class M>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field must belong to the type or a base");
        FieldInfo f;
        f.name = name;
        f.read = [member, n = std::string(name)](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            ctx.field = n;
            FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
        };
        if constexpr (IsLinkField<M>::value)
            f.needLink = [member, n = std::string(name)](const Component& c, LinkProblems& out) {
                NeedLink(out, n, static_cast<const T&>(c).*member);
            };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // What the component cannot work without, checked by the loader once every reference is
    // resolved: a scene or prefab that breaks one fails to load, and --validate says so.
    //   .Field("platform", &X::platform).Required()   the field just declared must be linked
    //   .Require("platform")                          the same for a field declared earlier
    // A required list needs at least one entry, each of them linked.
    TypeBuilder& Required() { return Require(info_.fields.empty() ? std::string() : info_.fields.back().name); }
    TypeBuilder& Require(const std::string& field) {
        const FieldInfo* f = info_.FindField(field);
        if (f && f->needLink)
            info_.rules.push_back(f->needLink);
        else
            info_.declarationErrors.push_back("\"" + field + "\" is declared required but is not a link field");
        return *this;
    }
    // A component the object itself must carry; what is the line shown when it does not.
    template <class C>
    TypeBuilder& RequireComponent(std::string what);
    // Anything else: rule(const T&, LinkProblems&) adds a problem per thing wrong.
    template <class F>
    TypeBuilder& Check(F rule) {
        info_.rules.push_back(
            [rule = std::move(rule)](const Component& c, LinkProblems& out) { rule(static_cast<const T&>(c), out); });
        return *this;
    }
    // The rules of Base's own registration apply to T as well (looked up when checked, so
    // the order the registrations run in does not matter). A base that scenes never add by
    // itself declares its fields and rules in a helper its types call instead (PlateBaseFields).
    template <class Base>
    TypeBuilder& InheritRules() {
        static_assert(std::is_base_of_v<Base, T> && !std::is_same_v<Base, T>, "rules come from a base of the type");
        static_assert(std::is_base_of_v<Component, Base>, "the base must be a component type");
        info_.bases.push_back(typeid(Base));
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
        info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.hooks = HooksOf<T>();
        TypeBuilder<T> b(info);
        if (reflect) reflect(b);
        return AddInfo(std::move(info));
    }
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index t) const;
    template <class T>
    static const TypeInfo* Find() {
        return Instance().Find(std::type_index(typeid(T)));
    }
    std::vector<std::string> Names() const;

    // What c lacks by the rules of its type's registration and the ones it inherits.
    void CheckLinks(const Component& c, LinkProblems& out) const;
    // Rules declared wrong (a required field that is not a link, an unregistered base), one
    // line per type; empty when every registration is sound.
    std::vector<std::string> DeclarationProblems() const;

private:
    template <class T>
    static unsigned HooksOf();
    bool AddInfo(TypeInfo info);
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace pk

#include "engine/core/Component.hpp"

namespace pk {
template <class T>
template <class C>
TypeBuilder<T>& TypeBuilder<T>::RequireComponent(std::string what) {
    info_.rules.push_back([what = std::move(what)](const Component& c, LinkProblems& out) {
        if (!c.GetComponent<C>()) out.Add("", what);
    });
    return *this;
}

template <class T>
unsigned Registry::HooksOf() {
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

// Registers a component type with the scene loader, beside its class, with its fields and
// what it cannot work without (TypeBuilder's Required, RequireComponent, Check, InheritRules):
//   PK_REGISTER_COMPONENT(Door, [](pk::TypeBuilder<Door>& t) { t.Field("waitTime", &Door::waitTime); });
// The reflect function may be nullptr for a component without fields or rules.
#define PK_CONCAT_INNER(a, b) a##b
#define PK_CONCAT(a, b) PK_CONCAT_INNER(a, b)
#define PK_REGISTER_COMPONENT_AS(Type, Name, reflect)                        \
    [[maybe_unused]] static const bool PK_CONCAT(pk_registered_, __LINE__) = \
        ::pk::Registry::Instance().Add<Type>(Name, static_cast<void (*)(::pk::TypeBuilder<Type>&)>(reflect))
#define PK_REGISTER_COMPONENT(Type, reflect) PK_REGISTER_COMPONENT_AS(Type, #Type, reflect)
