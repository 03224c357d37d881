#pragma once

namespace pk {

// The processor cores this process may run on: those of its affinity mask where the system
// tells (a phone's big cores, a CI runner's share, taskset), else every core there is.
int UsableCores();

// How many threads each worker pool uses (scene loading's prefab reads, the art rasteriser,
// the sprite atlas, the software compositor), the caller's thread among them. By default the
// usable cores, at most 8; the environment variable PK_WORKER_THREADS (a whole number from 1)
// sets it for a run, and SetWorkerThreads for the rest of the process (0: back to the
// default). 1 keeps all work on the calling thread. Results never depend on it.
int WorkerThreads();
void SetWorkerThreads(int threads);

}  // namespace pk
