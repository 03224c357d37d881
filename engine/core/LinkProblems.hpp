#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.hpp"

namespace pk {

// One thing a component needs and does not have once a scene is built: a link left unset, a
// component missing from its object, or whatever a type's own rule says. field may be empty
// when the problem is not about one field.
struct LinkProblem {
    std::string field;
    std::string what;
};

// What the rules of a component's registration (TypeBuilder's Required, RequireComponent,
// Check) found; the loader turns each into a line naming the file, object and component.
class LinkProblems {
public:
    static constexpr const char* kNotLinked = "not linked: set it to {\"ref\": \"<object id>\"}";
    static constexpr const char* kNoLinks = "no links: add at least one {\"ref\": \"<object id>\"}";

    void Add(std::string field, std::string what) { list_.push_back({std::move(field), std::move(what)}); }
    // The usual line for a link that must be set.
    void Need(const std::string& field, bool set) {
        if (!set) Add(field, kNotLinked);
    }
    // A required list: at least one entry, each of them set.
    template <class T>
    void NeedAll(const std::string& field, const std::vector<Ref<T>>& links) {
        if (links.empty()) Add(field, kNoLinks);
        for (size_t i = 0; i < links.size(); ++i) Need(field + "[" + std::to_string(i) + "]", bool(links[i]));
    }

    const std::vector<LinkProblem>& list() const { return list_; }
    bool empty() const { return list_.empty(); }

private:
    std::vector<LinkProblem> list_;
};

// Which field types are links a registration may declare Required.
template <class M>
struct IsLinkField : std::false_type {};
template <class T>
struct IsLinkField<Ref<T>> : std::true_type {};
template <class T>
struct IsLinkField<std::vector<Ref<T>>> : std::true_type {};

template <class T>
void NeedLink(LinkProblems& out, const std::string& field, const Ref<T>& link) {
    out.Need(field, bool(link));
}
template <class T>
void NeedLink(LinkProblems& out, const std::string& field, const std::vector<Ref<T>>& links) {
    out.NeedAll(field, links);
}

}  // namespace pk
