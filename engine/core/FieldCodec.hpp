#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace pk {

class GameObject;
class Component;

// A load failure; the message names the file, the object and the field. A load that finds
// several problems at once (the links a scene leaves unset) carries one line for each.
class SceneError : public std::runtime_error {
public:
    explicit SceneError(const std::string& what) : std::runtime_error(what), lines_{what} {}
    explicit SceneError(const char* what) : SceneError(std::string(what)) {}
    explicit SceneError(std::vector<std::string> lines) : std::runtime_error(Join(lines)), lines_(std::move(lines)) {}
    const std::vector<std::string>& lines() const { return lines_; }

private:
    static std::string Join(const std::vector<std::string>& lines) {
        std::string s;
        for (const std::string& l : lines) s += (s.empty() ? "" : "\n") + l;
        return s;
    }
    std::vector<std::string> lines_;
};

// What a field reader needs while a scene or prefab is built: where it is (for messages) and
// a way to ask for an object reference to be resolved once every object exists.
struct LoadContext {
    std::string file;
    std::string object;  // the object's id or name
    std::string component;
    std::string field;
    std::function<GameObject*(const std::string& id)> lookup;
    std::vector<std::function<void()>> pending;  // run after every object is built

    [[noreturn]] void Fail(const std::string& what) const;
    // A copy of where we are, without the pending work.
    LoadContext Location() const {
        LoadContext l;
        l.file = file;
        l.object = object;
        l.component = component;
        l.field = field;
        l.lookup = lookup;
        return l;
    }
    std::string Where() const;
};

// Reads one JSON value into a field of type T. Specialise for new field types.
template <class T, class Enable = void>
struct FieldCodec;

// A whole number that fits an int ("expected an integer" otherwise, naming the number).
int ReadIntValue(const nlohmann::json& j, LoadContext& c);
// A finite number within float's (or double's) range: a value the type cannot hold fails
// (an overflowing literal like 1e999 reaches the loader as the largest double).
float ReadFloatValue(const nlohmann::json& j, LoadContext& c);
double ReadDoubleValue(const nlohmann::json& j, LoadContext& c);

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& v, LoadContext& c) {
        if (!j.is_boolean()) c.Fail("expected true or false");
        v = j.get<bool>();
    }
};
template <>
struct FieldCodec<int> {
    static void Read(const nlohmann::json& j, int& v, LoadContext& c) { v = ReadIntValue(j, c); }
};
template <>
struct FieldCodec<float> {
    static void Read(const nlohmann::json& j, float& v, LoadContext& c) { v = ReadFloatValue(j, c); }
};
template <>
struct FieldCodec<double> {
    static void Read(const nlohmann::json& j, double& v, LoadContext& c) { v = ReadDoubleValue(j, c); }
};
template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, LoadContext& c) {
        if (!j.is_string()) c.Fail("expected a string");
        v = j.get<std::string>();
    }
};
template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& j, Vec2& v, LoadContext& c) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) c.Fail("expected [x, y]");
        v = {ReadFloatValue(j[0], c), ReadFloatValue(j[1], c)};
    }
};
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& v, LoadContext& c) {
        if (j.is_string()) {
            if (!Color::Parse(j.get<std::string>().c_str(), v))
                c.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return;
        }
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            for (auto& e : j)
                if (!e.is_number()) c.Fail("expected colour components as numbers");
            v = {ReadFloatValue(j[0], c), ReadFloatValue(j[1], c), ReadFloatValue(j[2], c),
                 j.size() == 4 ? ReadFloatValue(j[3], c) : 1.0f};
            return;
        }
        c.Fail("expected a colour \"#rrggbb\" or [r, g, b, a]");
    }
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& c) {
        if (!j.is_array()) c.Fail("expected an array");
        v.clear();
        v.resize(j.size());
        std::string base = c.field;
        for (size_t i = 0; i < j.size(); ++i) {
            c.field = base + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(j[i], v[i], c);
        }
        c.field = base;
    }
};

// Plain records as fields: a struct with
//   static auto Fields() { return std::make_tuple(pk::Member("name", &S::name), ...); }
// reads from a JSON object whose keys are those names (all optional, unknown keys fail).
template <class S, class M>
struct MemberDesc {
    const char* name;
    M S::*ptr;
};
template <class S, class M>
constexpr MemberDesc<S, M> Member(const char* name, M S::*ptr) {
    return {name, ptr};
}

template <class S, class = void>
struct HasFields : std::false_type {};
template <class S>
struct HasFields<S, std::void_t<decltype(S::Fields())>> : std::true_type {};

template <class S>
struct FieldCodec<S, std::enable_if_t<HasFields<S>::value>> {
    static void Read(const nlohmann::json& j, S& v, LoadContext& c) {
        if (!j.is_object()) c.Fail("expected an object");
        std::string base = c.field;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            std::apply([&](auto... m) { ((known = known || ReadOne(it.key(), it.value(), v, c, base, m)), ...); },
                       S::Fields());
            if (!known) {
                c.field = base + "." + it.key();
                c.Fail("unknown field");
            }
        }
        c.field = base;
    }
    template <class M>
    static bool ReadOne(const std::string& key, const nlohmann::json& val, S& v, LoadContext& c,
                        const std::string& base, MemberDesc<S, M> m) {
        if (key != m.name) return false;
        c.field = base + "." + key;
        FieldCodec<M>::Read(val, v.*(m.ptr), c);
        c.field = base;
        return true;
    }
};

// Enumerations read from their names: declare PK_ENUM_NAMES(MyEnum, {{"A", MyEnum::A}, ...}).
template <class E>
struct EnumNames;
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, E& v, LoadContext& c) {
        const auto& names = EnumNames<E>::Get();
        if (j.is_string()) {
            auto it = names.find(j.get<std::string>());
            if (it == names.end()) {
                std::string all;
                for (auto& [k, _] : names) all += (all.empty() ? "" : ", ") + k;
                c.Fail("unknown value \"" + j.get<std::string>() + "\" (one of: " + all + ")");
            }
            v = it->second;
            return;
        }
        if (j.is_number_integer()) {
            // A number must be one of the named values: anything else is no value of E.
            const int n = ReadIntValue(j, c);
            for (auto& [name, value] : names)
                if (static_cast<long long>(value) == n) {
                    v = value;
                    return;
                }
            std::string all;
            for (auto& [k, value] : names)
                all += (all.empty() ? "" : ", ") + k + " = " + std::to_string(static_cast<long long>(value));
            c.Fail(std::to_string(n) + " is no value of this field (one of: " + all + ")");
        }
        c.Fail("expected an enumeration name");
    }
};
#define PK_ENUM_NAMES(E, ...)                                      \
    template <>                                                    \
    struct pk::EnumNames<E> {                                      \
        static const std::map<std::string, E>& Get() {             \
            static const std::map<std::string, E> m = __VA_ARGS__; \
            return m;                                              \
        }                                                          \
    }

// References to other objects: {"ref": "objectId"} or null; to a component on that object:
// the field's type picks which component (the first of that type on the object).
template <class T>
T* RefComponentOf(GameObject* go);  // defined with GameObject

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& v, LoadContext& c) {
        if (j.is_null()) {
            v.Reset();
            return;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
            c.Fail("expected a reference {\"ref\": \"objectId\"} or null");
        LoadContext where = c.Location();  // the message must name this field
        std::string id = j["ref"].get<std::string>();
        Ref<T>* slot = &v;
        c.pending.push_back([slot, id, where]() mutable {
            GameObject* go = where.lookup ? where.lookup(id) : nullptr;
            if (!go) where.Fail("reference to missing object \"" + id + "\"");
            if constexpr (std::is_same_v<T, GameObject>) {
                *slot = Ref<T>(go);
            } else {
                T* comp = RefComponentOf<T>(go);
                if (!comp) where.Fail("object \"" + id + "\" has no component of the referenced type");
                *slot = Ref<T>(comp);
            }
        });
    }
};

}  // namespace pk
