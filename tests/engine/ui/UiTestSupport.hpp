/*
 * Sets up a small UI scene in memory and feeds it pointer input. Events are only queued; they take
 * effect when a frame runs, which Frame does in steps of 1/60 s and Tap does by itself. The plain
 * pointers refer to objects the engine owns, so they are valid only as long as it is. Log lines of
 * warning level and above are collected along the way.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"

namespace pk::test {

// An engine with input and UI systems and one canvas, plus helpers to build widgets and
// to drive the pointer the way window events or a script would.
struct UiWorld {
    Engine engine{"."};
    Input* input = nullptr;
    UISystem* ui = nullptr;
    GameObject* canvas = nullptr;
    std::vector<std::string> warnings;
    int sink = 0;

    UiWorld() {
        auto in = std::make_unique<Input>();
        input = in.get();
        engine.AddSystem(std::move(in));
        auto u = std::make_unique<UISystem>(engine);
        ui = u.get();
        engine.AddSystem(std::move(u));
        canvas = engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        // The sink captures this, so a UiWorld must stay where it was constructed.
        sink = Log::AddSink([this](LogLevel l, std::string_view t) {
            if (l >= LogLevel::Warning) warnings.emplace_back(t);
        });
    }
    // Runs before the members are destroyed. The warnings list goes before the engine, so a line
    // logged during engine shutdown would otherwise be written to a dead vector.
    ~UiWorld() { Log::RemoveSink(sink); }

    // A widget anchored at its parent's top-left with its pivot there too.
    GameObject* Widget(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, bool image = true) {
        GameObject* go = engine.CreateObject(name, parent->transform());
        auto* r = go->AddComponent<RectTransform>();
        r->SetFixed({0, 0}, size, pos);
        r->pivot = {0, 0};
        if (image) go->AddComponent<Image>();
        return go;
    }
    Button* ButtonAt(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size,
                     std::vector<std::string>* clicks) {
        GameObject* go = Widget(name, parent, pos, size);
        auto* b = go->AddComponent<Button>();
        // The name is copied into the listener, but clicks is kept as a pointer and must outlive
        // the button.
        b->onClick.AddListener([clicks, name] { clicks->push_back(name); });
        return b;
    }
    void Pointer(InputEvent::Kind kind, Vec2 at, int id = 0) { input->Queue({kind, "", 0, at, id}); }
    // Press and release arrive in the same frame, so widgets must handle both from one batch of
    // events.
    void Tap(Vec2 at) {
        Pointer(InputEvent::Kind::PointerDown, at);
        Pointer(InputEvent::Kind::PointerUp, at);
        Frame();
    }
    void Frame() { engine.Frame(1.0f / 60); }
};

}  // namespace pk::test
