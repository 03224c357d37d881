#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace pk {

// Holds a path of points and walks it back and forth for whoever asks.
class MvPlatformVisiblePoints : public Component {
public:
    std::vector<Ref<GameObject>> Points;

    // An endless walk over the points: 0, 1, ..., last, last - 1, ..., 0, 1, ...; empty
    // when there are no points, the one point over and over when there is one.
    class PathEnumerator {
    public:
        explicit PathEnumerator(const MvPlatformVisiblePoints* owner) : owner_(owner) {}
        // Moves to the next point; false only when there is nothing to walk (or the holder is gone).
        bool MoveNext();
        // The point reached (null when it was destroyed).
        GameObject* Current() const { return current_; }

    private:
        Ref<const MvPlatformVisiblePoints> owner_;
        GameObject* current_ = nullptr;
        int index_ = 0;
        int direction_ = 1;
        bool started_ = false;
    };

    PathEnumerator GetPathEnumerator() const { return PathEnumerator(this); }
};

}  // namespace pk
