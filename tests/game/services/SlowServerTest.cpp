/*
 * Runs HTTP downloads against a server that takes the request and stays silent, and checks that
 * giving up closes the connection. The server's own thread accepts one client, reads until that
 * client leaves and records how the reading ended. One test raises the cancel flag by hand, the
 * other destroys the service in mid-fetch. Both wait for the connection first, so the download is
 * under way when it is stopped, and join the server before asking about the hang-up.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "game/services/DesktopRemoteConfig.hpp"
#include "game/services/HttpClient.hpp"
#include "tests/support/TestRun.hpp"

using namespace pk;

namespace {

// A server on the loopback address that takes one connection and never answers; it notes
// when the client hangs up. Every wait is bounded.
class SilentServer {
public:
    SilentServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        EXPECT_EQ(listen(listener_, 1), 0);
        socklen_t len = sizeof addr;
        // The bind above asked for port 0, so the system picked a free one; it has to be read back
        // before Url() can name it.
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            timeval wait{30, 0};
            setsockopt(listener_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            accepted_ = true;
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char buf[4096];
            ssize_t n;
            // The request is read and thrown away. The loop ends with 0 when the client closes, or
            // with -1 on an error or after 30 seconds of silence, and only 0 counts as hanging up.
            while ((n = recv(client, buf, sizeof buf, 0)) > 0) {
            }
            hungUp_ = n == 0;
            close(client);
        });
    }
    ~SilentServer() {
        // On Linux this wakes an accept that is still blocked, so the join need not sit out the 30
        // seconds when no client came. The descriptor is closed only after the thread has stopped
        // using it.
        shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/remote_config.json"; }
    void WaitForClient() const {
        for (int i = 0; i < 3000 && !accepted_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(accepted_);
    }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }
    bool HungUp() const { return hungUp_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> accepted_{false}, hungUp_{false};
};

TEST(SlowServer, ADownloadGivesUpWhenCancelled) {
    SilentServer server;
    std::atomic<bool> cancel{false};
    HttpResult result;
    std::thread download([&] { result = HttpClient::Get(server.Url(), cancel); });
    server.WaitForClient();
    cancel = true;
    download.join();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, HttpClient::kCancelled);
    server.Join();
    EXPECT_TRUE(server.HungUp());
}

TEST(SlowServer, QuittingCancelsTheConfigurationDownload) {
    TestRun run;
    SilentServer server;
    std::atomic<int> calls{0};
    {
        // The inner block ends the service's life while the server still holds the connection
        // open, so its destructor has to end the download.
        DesktopRemoteConfig rc("", server.Url(), "");
        rc.FetchAsync([&](RemoteConfigService::TaskState) { ++calls; });
        server.WaitForClient();
    }
    // The service is gone and its download with it: nobody is told about a fetch that ended
    // only because the game quit.
    EXPECT_EQ(calls, 0);
    server.Join();
    EXPECT_TRUE(server.HungUp());
}

}  // namespace
