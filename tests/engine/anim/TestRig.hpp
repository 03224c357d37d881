/*
 * Builds a small rig from JSON held in the source, so that tests need no rig file on disk. One
 * function parses the text into a document, and the other passes that document to ParseRig and
 * returns shared, read-only rig data.
 */
#pragma once
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/skeleton/RigLoader.hpp"

namespace pk::test {

// A three-bone rig: a body with a head, a mouth on the head, a second skin for the body.
inline nlohmann::json TestRigJson() {
    // Clips a and b both turn the head, to 10 and 30, but b alone moves the body, so blending them
    // meets both a shared and an unshared track. The walk clip states no duration; its last key is
    // at 2.
    return nlohmann::json::parse(R"({
      "bones": [
        {"name": "root"},
        {"name": "body", "parent": "root", "y": 1},
        {"name": "head", "parent": "body", "y": 0.5}
      ],
      "slots": [
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "mouth", "bone": "head", "attachment": "smile", "color": "#ffffff"}
      ],
      "skins": {
        "default": {
          "body": {"body": {"sprite": "t/body"}},
          "mouth": {"smile": {"sprite": "t/smile", "y": 0.1}, "o": {"sprite": "t/o"}}
        },
        "red": {"body": {"body": {"sprite": "t/body_red"}}}
      },
      "animations": {
        "a": {"duration": 1, "bones": {"head": {"rotate": [{"time": 0, "angle": 10}]}}},
        "b": {"duration": 1, "bones": {"head": {"rotate": [{"time": 0, "angle": 30}]},
                                       "body": {"translate": [{"time": 0, "x": 2}]}}},
        "talk": {"duration": 0.5, "slots": {"mouth": {"attachment": [{"time": 0, "name": "o"}],
                                                      "color": [{"time": 0, "color": "#ff0000"}]}}},
        "walk": {"bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90, "curve": "stepped"},
                                               {"time": 2, "angle": 0}]}},
                 "events": [{"time": 0, "name": "step"}, {"time": 1.5, "name": "step", "int": 2}]}
      },
      "mix": {"default": 0, "pairs": [{"from": "a", "to": "b", "duration": 1}, {"from": "b", "to": "a", "duration": 1}]}
    })");
}

// Parses again on every call, so callers do not share one document. The data comes from the text
// above, not from the path passed here.
inline std::shared_ptr<const RigData> TestRig() { return ParseRig(TestRigJson(), "test", "rigs/test.json"); }

}  // namespace pk::test
