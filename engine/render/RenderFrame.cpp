/*
 * Builds index lists that give the drawing order of a frame's items, so the items themselves stay
 * where they were submitted.
 */
#include "engine/render/RenderFrame.hpp"

#include <algorithm>

namespace pk {
namespace {
void SortList(const DrawItems& items, std::vector<uint32_t>& order) {
    order.resize(items.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const DrawItem& x = items[a];
        const DrawItem& y = items[b];
        if (x.sortLayer != y.sortLayer) return x.sortLayer < y.sortLayer;
        if (x.order != y.order) return x.order < y.order;
        // std::sort isn't stable, so seq settles ties and equal items keep their submission order
        // from frame to frame.
        return x.seq < y.seq;
    });
}
}  // namespace

void RenderFrame::Sort() {
    SortList(list.world, worldOrder);
    SortList(list.ui, uiOrder);
}

void RenderFrame::Clear() {
    list.Clear();
    worldOrder.clear();
    uiOrder.clear();
    hasCamera = false;
}

}  // namespace pk
