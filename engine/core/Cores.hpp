#pragma once

namespace pk {

// The processor cores this process may run on: those of its affinity mask where the system
// tells (a phone's big cores, a CI runner's share, taskset), else every core there is.
// Thread pools size themselves from this, never from more.
int UsableCores();

}  // namespace pk
