/*
 * Checks the draw order a RenderFrame computes and how a sorting layer is read from JSON. The
 * ordering test fills the world and UI lists, calls Sort once and compares the resulting index
 * vectors, so items are identified by the position at which they were submitted. The codec test
 * feeds a name, a number and an unknown name through the same load context, whose file and field
 * must reappear in the error text. Neither test needs an engine or a backend.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/SortingLayer.hpp"

using namespace pk;

TEST(Sorting, ByLayerThenOrderThenSubmission) {
    struct In {
        int layer, order;
    } items[] = {{SortingLayer::kPlayer, 0},  {SortingLayer::kDefault, 5},  {SortingLayer::kBackground, 100},
                 {SortingLayer::kDefault, 5}, {SortingLayer::kDefault, -3}, {SortingLayer::kForeground, 0},
                 {SortingLayer::kDefault, 5}};
    RenderFrame f;
    for (const In& in : items) {
        DrawItem& d = f.list.AddWorld();
        d.sortLayer = in.layer;
        d.order = in.order;
    }
    // The UI list sorts on its own, with the same rule.
    f.list.AddUi().order = 2;
    f.list.AddUi().order = 1;
    f.Sort();
    // Layer outranks order: item 2 leads despite its order of 100. In the default layer item 4
    // (order -3) precedes 1, 3 and 6, which tie at 5 and keep submission order.
    EXPECT_EQ(f.worldOrder, (std::vector<uint32_t>{2, 4, 1, 3, 6, 5, 0}));
    EXPECT_EQ(f.uiOrder, (std::vector<uint32_t>{1, 0}));
}

TEST(Sorting, LayersReadByNameOrNumberAndUnknownNamesFailClearly) {
    LoadContext ctx;
    ctx.file = "scene.json";
    ctx.object = "tree";
    ctx.field = "sortingLayer";
    SortingLayer layer;
    FieldCodec<SortingLayer>::Read(nlohmann::json("Foreground"), layer, ctx);
    EXPECT_EQ(layer.rank, SortingLayer::kForeground);
    FieldCodec<SortingLayer>::Read(nlohmann::json(7), layer, ctx);
    EXPECT_EQ(layer.rank, 7);
    EXPECT_TRUE(SortingLayer::RankOf("Background") < SortingLayer::RankOf("Default") &&
                SortingLayer::RankOf("Default") < SortingLayer::RankOf("Foreground") &&
                SortingLayer::RankOf("Foreground") < SortingLayer::RankOf("Player") &&
                SortingLayer::RankOf("Player") < SortingLayer::RankOf("UI"));
    try {
        FieldCodec<SortingLayer>::Read(nlohmann::json("Sky"), layer, ctx);
        FAIL() << "an unknown layer loaded";
    } catch (const SceneError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("scene.json"), std::string::npos) << m;
        EXPECT_NE(m.find("sortingLayer"), std::string::npos) << m;
        EXPECT_NE(m.find("\"Sky\""), std::string::npos) << m;
    }
}
