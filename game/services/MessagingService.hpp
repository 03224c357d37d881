#pragma once
#include <functional>
#include <map>
#include <string>

namespace pk {

// The remote-messaging platform (push messages): a registration token and the messages sent
// to this device. Reports arrive on the main thread; none after Unsubscribe.
class MessagingService {
public:
    struct Message {
        std::string from;  // the sender
        std::string title, body;
        std::map<std::string, std::string> data;
    };
    using TokenReport = std::function<void(const std::string& token)>;
    using MessageReport = std::function<void(const Message&)>;

    virtual ~MessagingService() = default;
    virtual void Subscribe(TokenReport onToken, MessageReport onMessage) = 0;
    virtual void Unsubscribe() = 0;
};

}  // namespace pk
