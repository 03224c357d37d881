#pragma once
#include <string>

namespace pk::bench {

// Stress scenes of 1,000 dynamic boxes and circles with trigger strips and contact listeners:
//   Pile:   churned in a container by a turning kinematic paddle, every body resting on others
//   Flight: flying about a closed box without gravity, bouncing, contacts starting and ending
// Written as scene files, loaded by the engine and, body for body, by a bare Box2D world.
enum class StressKind { Pile, Flight };
std::string WriteStressScene(const std::string& folder, StressKind kind);

// bench_suite stress --content DIR --kind pile|flight: steps a stress scene through our layer
// (inside Engine::Frame, 1/60 s frames like the game) and the same bodies through a bare
// b2World in alternating blocks; prints "key value" lines.
int StressMain(const std::string& contentDir, StressKind kind);

}  // namespace pk::bench
