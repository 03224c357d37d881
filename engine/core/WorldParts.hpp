#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace pk {

// State a module keeps for each world instead of for the process (the render module's list of
// renderers, the physics module's count of freed parts...), so the core need not know the
// module's types. A part is made on first use and freed with the engine, after its objects.
// Get is an index into a short array: cheap enough for once a frame, not for a per-object loop
// (keep the reference instead: it stays valid as long as the engine).
class WorldParts {
public:
    WorldParts() = default;
    WorldParts(const WorldParts&) = delete;
    WorldParts& operator=(const WorldParts&) = delete;

    template <class T>
    T& Get() {
        const size_t id = IdOf<T>();
        if (id >= parts_.size()) parts_.resize(id + 1);
        if (!parts_[id]) parts_[id] = std::make_unique<Holder<T>>();
        return static_cast<Holder<T>&>(*parts_[id]).value;
    }

private:
    struct Base {
        virtual ~Base() = default;
    };
    template <class T>
    struct Holder final : Base {
        T value{};
    };
    // One small number per part type for the whole process, handed out on first use.
    static size_t NextId();
    template <class T>
    static size_t IdOf() {
        static const size_t id = NextId();
        return id;
    }

    std::vector<std::unique_ptr<Base>> parts_;
};

}  // namespace pk
