#include <gtest/gtest.h>

#include "BuildPaths.hpp"

// The counting operator new below hands malloc's memory to operator delete's free; GCC
// cannot see that the pair matches once both are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <cstdlib>
#include <new>

#include "engine/anim/skeleton/AnimationState.hpp"
#include "engine/anim/skeleton/RigLoader.hpp"

// Counts heap allocations while `counting` is on, to show that a posed frame allocates nothing.
namespace {
bool counting = false;
int allocations = 0;
}  // namespace

void* operator new(std::size_t n) {
    if (counting) ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace pk {
namespace {

TEST(SteadyState, FramesAllocateNothing) {
    auto rig = LoadRigFile(std::string(PK_CONTENT_DIR) + "/rigs/player.json");
    Skeleton skeleton(rig);
    skeleton.SetSkin("skin_05");
    AnimationState state(rig);
    int notices = 0;
    state.SetListener([&](const AnimationNotice&) { ++notices; });
    state.SetAnimation(0, "idle", true);
    state.SetAnimation(1, "blink", true);
    auto frame = [&] {
        state.Update(1.0f / 60);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        return skeleton.BuildDrawList().size();
    };
    for (int i = 0; i < 300; ++i) frame();  // reach every buffer's working size

    counting = true;
    size_t drawn = 0;
    for (int i = 0; i < 600; ++i) {
        if (i == 100) state.SetAnimation(0, "laugh", false);
        if (i == 200) state.CrossFade(0, "hurt", false, 0.2f);
        if (i == 300) state.SetAnimation(0, "idle", true);
        if (i == 400) skeleton.SetSkin("skin_12");
        drawn += frame();
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(drawn, 0u);
    EXPECT_GT(notices, 0);
}

}  // namespace
}  // namespace pk
