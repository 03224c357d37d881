/*
 * Hands out part numbers from 0, distinct even when threads ask together.
 */
#include "engine/core/WorldParts.hpp"

#include <atomic>

namespace pk {

size_t WorldParts::NextId() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace pk
