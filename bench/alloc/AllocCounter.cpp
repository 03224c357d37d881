/*
 * Defines the malloc family in front of the C library's, so that each call is counted and then
 * handed on. Count feeds a process-wide total and a per-thread one, then lets Trace tally the call
 * stack if tracing is on. Since this code runs inside malloc, its state is kept in static tables
 * and thread-local flags. A static object prints the totals when it is destroyed at exit.
 */
#include "bench/alloc/AllocCounter.hpp"

#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The C library's own entry points; ours count and hand over.
extern "C" {
void* __libc_malloc(size_t n);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t n);
void* __libc_memalign(size_t alignment, size_t n);
void* __libc_valloc(size_t n);
void* __libc_pvalloc(size_t n);
}

namespace {
std::atomic<long> g_total{0};
// Initial-exec: reading it never allocates (a dynamic TLS slot could, inside malloc).
__attribute__((tls_model("initial-exec"))) thread_local long t_count = 0;

// Stack tally for pk_alloc_trace: a fixed table, so tracing itself never allocates.
constexpr int kDepth = 14;
// Once the table is full, new stacks are dropped, while those already in it go on being counted.
constexpr int kStacks = 4096;
struct Stack {
    void* frames[kDepth];
    int depth;
    bool other;  // from another thread than the one that turned tracing on
    long count;
};
Stack g_stacks[kStacks];
int g_stackCount = 0;
std::atomic<bool> g_tracing{false};
pthread_t g_tracer;
__attribute__((tls_model("initial-exec"))) thread_local bool t_inTrace = false;

// Takes the current stack and looks for an entry with the same depth, thread kind and addresses; a
// match is counted, otherwise a new entry is added. The flag t_inTrace stops an allocation made by
// backtrace from coming back in here without end.
void Trace() {
    if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace) return;
    t_inTrace = true;  // backtrace may allocate on its first call
    void* frames[kDepth + 2];
    // Asks for 16 frames and drops two, so at most 14 remain: 9 captured frames leave 7. Zero or
    // less means there is no caller to record.
    int n = backtrace(frames, kDepth + 2) - 2;
    if (n > 0) {
        void** f = frames + 2;  // past Trace and the allocation function
        const bool other = !pthread_equal(pthread_self(), g_tracer);
        int i = 0;
        for (; i < g_stackCount; ++i)
            if (g_stacks[i].depth == n && g_stacks[i].other == other &&
                std::memcmp(g_stacks[i].frames, f, sizeof(void*) * static_cast<size_t>(n)) == 0)
                break;
        if (i < g_stackCount) {
            ++g_stacks[i].count;
        } else if (g_stackCount < kStacks) {
            Stack& s = g_stacks[g_stackCount++];
            std::memcpy(s.frames, f, sizeof(void*) * static_cast<size_t>(n));
            s.depth = n;
            s.other = other;
            s.count = 1;
        }
    }
    t_inTrace = false;
}

// The two frames Trace drops leave no room for one of this function's own, so it has to be inlined
// into the allocation functions.
inline void Count() {
    g_total.fetch_add(1, std::memory_order_relaxed);
    ++t_count;
    Trace();
}

struct ExitReport {
    ~ExitReport() {
        const char* e = std::getenv("PK_ALLOC_REPORT");
        if (!e || *e != '1') return;
        std::fprintf(stderr, "[alloc] %ld heap allocations\n", g_total.load());
        // Stops the tally first, so that allocations made while reporting do not change the table
        // being sorted and printed.
        g_tracing = false;
        std::sort(g_stacks, g_stacks + g_stackCount, [](const Stack& a, const Stack& b) { return a.count > b.count; });
        for (int i = 0; i < std::min(g_stackCount, kStacks); ++i) {
            std::fprintf(stderr, "[alloc] %ld allocations%s from:\n", g_stacks[i].count,
                         g_stacks[i].other ? " on another thread" : "");
            // The next call writes straight to descriptor 2, past stdio's buffer; flushing keeps
            // each heading above its stack.
            std::fflush(stderr);
            backtrace_symbols_fd(g_stacks[i].frames, g_stacks[i].depth, 2);
        }
    }
} g_report;
}  // namespace

extern "C" {

long pk_alloc_count() { return g_total.load(std::memory_order_relaxed); }
long pk_alloc_count_thread() { return t_count; }
void pk_alloc_trace(int on) {
    // Set before tracing goes on, because Trace compares each calling thread with it.
    if (on) g_tracer = pthread_self();
    g_tracing = on != 0;
}

void* malloc(size_t n) noexcept {
    Count();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) noexcept {
    Count();
    return __libc_calloc(n, size);
}
// One call counts once, whether the block grows in place, moves or is freed.
void* realloc(void* p, size_t n) noexcept {
    Count();
    return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) noexcept {
    Count();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) noexcept {
    Count();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) noexcept {
    // A power of two shares no bit with the number below it: 32 & 31 is 0, but 24 & 23 is 16 and
    // is refused. Refused calls are not counted.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
    Count();
    void* p = __libc_memalign(alignment, n);
    // The error comes back as the return value, and *out is left as it was.
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void* valloc(size_t n) noexcept {
    Count();
    return __libc_valloc(n);
}
void* pvalloc(size_t n) noexcept {
    Count();
    return __libc_pvalloc(n);
}
}
