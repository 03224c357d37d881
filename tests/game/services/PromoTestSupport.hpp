/*
 * Lets promotion tests run the real download path against an HTTP server on this machine. A test
 * first sets what the server answers, then starts an SDK and creates a manager and tiles, and then
 * steps frames until the downloads, which run on threads, have been taken in. A game's icon link
 * and the path its picture is served under both come from IconPath, so record and picture meet by
 * package name.
 */
#pragma once
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/physics/LayerSettings.hpp"
#include "engine/render/HeadlessBackend.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/art/ImageIo.hpp"
#include "engine/ui/Image.hpp"
#include "game/services/MoregameItemUi.hpp"
#include "game/services/MoregameManager.hpp"
#include "tests/game/services/ServicesTestSupport.hpp"
#include "tests/support/LocalHttpServer.hpp"

namespace pk::test {

// The bytes of a small PNG of one colour.
inline std::string PngBytes(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    Bitmap bm(w, h);
    // A pixel is four bytes, red, green, blue and alpha; alpha is 255 so that the picture is
    // opaque.
    for (size_t i = 0; i < bm.pixels.size(); i += 4) {
        bm.pixels[i] = r, bm.pixels[i + 1] = g, bm.pixels[i + 2] = b, bm.pixels[i + 3] = 255;
    }
    // SavePng writes only to a path, so the bytes make a round trip through a file; the folder
    // goes when the function returns, after the result has been read.
    TempDir dir;
    const std::string path = dir / "picture.png";
    SavePng(bm, path);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The services against a local web server: the desktop remote configuration fetching the
// record from it, libcurl downloading icons from it into the data folder, and a renderer
// (drawing nothing) to take the pictures.
struct PromoFixture : ServicesFixture {
    LocalHttpServer server;
    ServiceSettings settings = TestSettings();

    // The base must run first: it creates the engine and installs its own settings and fake
    // factory, which the lines below replace.
    void SetUp() override {
        ServicesFixture::SetUp();
        ASSERT_TRUE(server.ok());
        settings.remoteConfigUrl = server.Url("/remote_config.json");
        ServiceSettings::SetOverride(settings);
        ServicesConfig::SetDataDir(dir.path.string());
        // An empty factory takes out the base's FakeRemoteConfig, so the record is really fetched
        // over HTTP.
        ServicesConfig::SetRemoteConfigFactory({});
        engine->AddSystem(std::make_unique<RenderSystem>(std::make_unique<HeadlessBackend>()));
        engine->SetLayers(LayerSettings::Load(std::string(PK_CONTENT_DIR) + "/layers.json").names);
    }

    std::string IconPath(const std::string& package) const { return "/icons/" + package + ".png"; }
    nlohmann::json Game(const std::string& name, const std::string& package, bool feature = false,
                        const std::string& full = "") {
        return {{"GameName", name},
                {"IconLink", server.Url(IconPath(package))},
                {"GameLink", "https://play.google.com/store/apps/details?id=" + package},
                {"FullLink", full},
                {"Feature", feature}};
    }
    // Serves the remote record with the promotion value given (a JSON value or its text).
    void Serve(const nlohmann::json& promotion, int delayMs = 0) {
        // A string given as promotion stays a JSON string, so text that is itself broken JSON
        // still travels inside a valid outer record.
        LocalHttpServer::Answer a;
        a.body = nlohmann::json{{"moregameInfor_android", promotion}}.dump();
        a.type = "application/json";
        a.delayMs = delayMs;
        server.Set("/remote_config.json", a);
    }
    void ServeIcon(const std::string& package, uint8_t shade = 200, int delayMs = 0) {
        LocalHttpServer::Answer a;
        a.body = PngBytes(8, 8, shade, 40, 40);
        a.type = "image/png";
        a.delayMs = delayMs;
        server.Set(IconPath(package), a);
    }

    // Frames until pred holds, at most wallSeconds of real time (downloads run on threads).
    template <class P>
    bool StepUntil(P pred, double wallSeconds = 10) {
        // The predicate is tested before the clock, so a condition that already holds returns true
        // without running a frame.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step();
            // Each step advances the game by 1/60 s but may take little more than 1 ms, so game
            // time can run some sixteen times faster than real time. Limits counted in game
            // seconds have to allow for that.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    SDK* StartSdk() {
        SDK* sdk = MakeSdk();
        // EXPECT, because gtest's ASSERT macros return without a value and so can't be used in a
        // function that returns one.
        EXPECT_TRUE(StepUntil([sdk] { return sdk->IsStartupFinished; }));
        return sdk;
    }
    MoregameManager* MakeManager(const nlohmann::json& builtIn = nlohmann::json()) {
        GameObject* go = engine->CreateObject("Moregames");
        auto* m = go->AddComponent<MoregameManager>();
        // With no list given, the component's own AndroidMoregameInfors stays as it was. The parse
        // comes before the next frame, in which the manager builds its list.
        if (!builtIn.is_null()) {
            std::string why;
            EXPECT_TRUE(MoregameInfors::Parse(builtIn.dump(), m->AndroidMoregameInfors, why)) << why;
        }
        return m;
    }
    MoregameItemUi* Tile(bool feature = false) {
        GameObject* go = engine->CreateObject(feature ? "FeatureTile" : "Tile");
        GameObject* icon = engine->CreateObject("Icon", go->transform());
        auto* tile = go->AddComponent<MoregameItemUi>();
        tile->IconView = Ref<Image>(icon->AddComponent<Image>());
        tile->IsFeature = feature;
        return tile;
    }
    // Values of the MorgameAPI events whose single parameter has the given name, in the order they
    // were sent. std::get throws if such a value is not a string.
    std::vector<std::string> Analytics(const std::string& param) const {
        std::vector<std::string> out;
        for (auto& e : analytics->events)
            if (e.name == "MorgameAPI" && e.params.size() == 1 && e.params[0].name == param)
                out.push_back(std::get<std::string>(e.params[0].value));
        return out;
    }
};

}  // namespace pk::test
