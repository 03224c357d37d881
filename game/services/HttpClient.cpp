/*
 * Performs one blocking GET through libcurl and reports the outcome as an HttpResult. Get checks
 * the address and the one-time library set-up first, then curl_easy_perform calls Write for
 * arriving data and Progress for the cancel flag. Both run inside that call, so the body sink and
 * the error buffer can live on Get's stack.
 */
#include "game/services/HttpClient.hpp"

#include <curl/curl.h>

#include <mutex>

#include "game/services/UrlSafety.hpp"

namespace pk {

namespace {
struct Sink {
    std::string body;
    bool overflow = false;
};

// Returning less than n makes libcurl abort. A body of exactly 4194304 bytes still passes; the
// chunk that would go past that is dropped whole.
size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->body.size() + n > HttpClient::kMaxBytes) {
        sink->overflow = true;
        return 0;  // stops the transfer
    }
    sink->body.append(data, n);
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;  // non-zero stops the transfer
}

bool GlobalInit() {
    static std::once_flag once;
    static bool ok = false;
    // Workers arriving together wait here until the first has finished. A failed initialisation is
    // remembered and not tried again.
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}
}  // namespace

HttpResult HttpClient::Get(const std::string& url, const std::atomic<bool>& cancel) {
    HttpResult r;
    if (!UrlSafety::IsWebAddress(url)) {
        r.error = "not an http(s) address: " + url;
        return r;
    }
    if (!GlobalInit()) {
        r.error = "libcurl could not be initialised";
        return r;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "libcurl could not make a transfer";
        return r;
    }
    Sink sink;
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // safe on worker threads
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "PebbleKnight/1");
    // libcurl calls Progress only while this option is off, so cancelling depends on it.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
    CURLcode code = curl_easy_perform(curl);
    // Status and retry delay must be read before the cleanup, which frees the handle.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    curl_off_t retry = -1;
    if (curl_easy_getinfo(curl, CURLINFO_RETRY_AFTER, &retry) == CURLE_OK && retry > 0)
        r.retryAfterSeconds = static_cast<long>(retry);
    curl_easy_cleanup(curl);
    // Tested before the result code, since the stop forced by Write would otherwise be reported as
    // a plain write error.
    if (sink.overflow) {
        r.error = "the answer is larger than " + std::to_string(kMaxBytes) + " bytes";
        return r;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        r.error = kCancelled;
        return r;
    }
    if (code != CURLE_OK) {
        r.error = errbuf[0] ? errbuf : curl_easy_strerror(code);
        return r;
    }
    // The body is handed over for refused statuses too: a 404 gives ok false, "HTTP status 404"
    // and the server's page.
    r.body = std::move(sink.body);
    r.ok = r.status >= 200 && r.status < 300;
    if (!r.ok) r.error = "HTTP status " + std::to_string(r.status);
    return r;
}

}  // namespace pk
