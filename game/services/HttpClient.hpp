#pragma once
#include <cstddef>
#include <string>

#include "game/services/ServicesConfig.hpp"

namespace pk {

// Blocking HTTP(S) GET over libcurl, for worker threads. Only http and https are followed
// (redirects included); the answer is capped so that a wrong address cannot fill memory.
class HttpClient {
public:
    static constexpr long kTimeoutSeconds = 20;
    static constexpr size_t kMaxBytes = 4u << 20;
    static HttpResult Get(const std::string& url);
};

}  // namespace pk
