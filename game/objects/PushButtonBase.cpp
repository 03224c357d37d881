/*
 * Plays the press and release animations as routines of four frames with three waits between them,
 * 0.21 s in all.
 */
#include "game/objects/PushButtonBase.hpp"

namespace pk {

Routine PushButtonBase::PushedButton() {
    ShowFrame(Frame01);
    co_await WaitSeconds(kFrameTime);
    ShowFrame(Frame02);
    co_await WaitSeconds(kFrameTime);
    ShowFrame(Frame03);
    co_await WaitSeconds(kFrameTime);
    ShowFrame(Frame04);
}

Routine PushButtonBase::NotPushedButton() {
    // A fully pressed plate already shows Frame04, so the way back begins one frame earlier.
    ShowFrame(Frame03);
    co_await WaitSeconds(kFrameTime);
    ShowFrame(Frame02);
    co_await WaitSeconds(kFrameTime);
    ShowFrame(Frame01);
    co_await WaitSeconds(kFrameTime);
    ShowFrame(Frame00);
}

}  // namespace pk
