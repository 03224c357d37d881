#pragma once

namespace pk {
class Engine;
}

namespace pk::app {

// Lets a benchmark program watch a run of RunGame frame by frame. FrameBegin comes before
// each frame (in the window, before its events are read); FrameDone after it (in the window,
// once it is presented and before waiting for the next). The first FrameBegin finds the
// systems in place and the first scene loaded.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    virtual void FrameBegin(Engine&) {}
    virtual void FrameDone(Engine&) {}
};

}  // namespace pk::app
