#pragma once
#include <memory>

#include "game/services/MessagingService.hpp"

namespace pk {

// Messaging for tests: the test hands over tokens and messages when it likes.
class FakeMessaging final : public MessagingService {
public:
    int subscriptions = 0;
    // Counts unsubscriptions; shared so a test can read it after its owner freed the fake.
    std::shared_ptr<int> unsubscriptions = std::make_shared<int>(0);

    void Subscribe(TokenReport onToken, MessageReport onMessage) override {
        ++subscriptions;
        onToken_ = std::move(onToken);
        onMessage_ = std::move(onMessage);
    }
    void Unsubscribe() override {
        ++*unsubscriptions;
        onToken_ = {};
        onMessage_ = {};
    }
    bool subscribed() const { return static_cast<bool>(onToken_); }
    void ReceiveToken(const std::string& token) {
        if (onToken_) onToken_(token);
    }
    void Receive(const Message& m) {
        if (onMessage_) onMessage_(m);
    }

private:
    TokenReport onToken_;
    MessageReport onMessage_;
};

}  // namespace pk
