/*
 * Steps an index to and fro along a component's point list, one point per call, and registers that
 * list for scene files.
 */
#include "game/objects/MvPlatformVisiblePoints.hpp"

namespace pk {

PK_REGISTER_COMPONENT(MvPlatformVisiblePoints, [](TypeBuilder<MvPlatformVisiblePoints>& t) {
    t.Field("Points", &MvPlatformVisiblePoints::Points);
});

bool MvPlatformVisiblePoints::PathEnumerator::MoveNext() {
    if (!owner_) return false;
    const auto& points = owner_->Points;
    int count = static_cast<int>(points.size());
    if (count == 0) return false;
    if (started_ && count > 1) {
        // The ends are tested before the step, so with 3 points the index runs 0, 1, 2, 1, 0.
        if (index_ <= 0)
            direction_ = 1;
        else if (index_ >= count - 1)
            direction_ = -1;
        index_ += direction_;
    }
    started_ = true;
    if (index_ >= count) index_ = count - 1;  // the list shrank under us
    current_ = points[static_cast<size_t>(index_)].Get();
    return true;
}

}  // namespace pk
