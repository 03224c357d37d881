#pragma once

namespace pk::bench {

// bench_suite saves: what one GameData write costs the thread that makes it, against the
// real save store (SQLite, WAL, background checkpoints) in a fresh folder. Prints "key value".
int SavesMain();

}  // namespace pk::bench
