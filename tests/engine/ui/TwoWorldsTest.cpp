#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"

using namespace pk;

// Canvases are listed in their own world: another engine's canvases, or its end, leave the
// list as it was.
TEST(TwoWorlds, CanvasListsAreEachWorlds) {
    Engine kept{"."};
    Canvas* mine = kept.CreateObject("Canvas")->AddComponent<Canvas>();
    {
        Engine gone{"."};
        Canvas* theirs = gone.CreateObject("Canvas")->AddComponent<Canvas>();
        EXPECT_EQ(Canvas::Enabled(kept), std::vector<Canvas*>{mine});
        EXPECT_EQ(Canvas::Enabled(gone), std::vector<Canvas*>{theirs});
    }
    EXPECT_EQ(Canvas::Enabled(kept), std::vector<Canvas*>{mine});
    mine->SetEnabled(false);
    EXPECT_TRUE(Canvas::Enabled(kept).empty());
}
