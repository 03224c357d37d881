#pragma once
#include <atomic>
#include <cstddef>
#include <string>

#include "game/services/ServicesConfig.hpp"

namespace pk {

// Blocking HTTP(S) GET over libcurl, for worker threads. Only http and https are followed
// (redirects included); the answer is capped so that a wrong address cannot fill memory.
// The transfer stops within a fraction of a second once cancel turns true.
class HttpClient {
public:
    static constexpr long kTimeoutSeconds = 20;
    static constexpr size_t kMaxBytes = 4u << 20;
    static constexpr const char* kCancelled = "cancelled: the game is quitting";
    static HttpResult Get(const std::string& url, const std::atomic<bool>& cancel);
};

}  // namespace pk
