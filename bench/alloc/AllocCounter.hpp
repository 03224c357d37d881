#pragma once

// Counts heap allocations: every malloc, calloc, realloc and aligned allocation of the process
// (operator new goes through malloc). Benchmarks link libpk_alloc_counter, which puts these
// in front of the C library's; it can also be preloaded into the game (LD_PRELOAD) where
// nothing reads the counts but PK_ALLOC_REPORT=1 prints the total at exit.
extern "C" {
// Allocations so far, by every thread.
long pk_alloc_count();
// Allocations so far by the calling thread.
long pk_alloc_count_thread();
// While on, the call stack of every allocation is tallied; PK_ALLOC_REPORT=1 then prints the
// most frequent stacks at exit (raw addresses: resolve them with addr2line -f -C -e BINARY).
void pk_alloc_trace(int on);
}
