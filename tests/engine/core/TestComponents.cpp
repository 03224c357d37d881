/*
 * Registers Recorder under its type name with eight fields, so scene and prefab JSON can create
 * one and set those members by name.
 */
#include "TestComponents.hpp"

namespace pk::test {
PK_REGISTER_COMPONENT(Recorder, [](TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label)
        .Field("value", &Recorder::value)
        .Field("speed", &Recorder::speed)
        .Field("flag", &Recorder::flag)
        .Field("point", &Recorder::point)
        .Field("target", &Recorder::target)
        .Field("peer", &Recorder::peer)
        .Field("numbers", &Recorder::numbers);
});
}  // namespace pk::test
