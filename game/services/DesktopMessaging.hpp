#pragma once
#include <string>

#include "game/services/MessagingService.hpp"

namespace pk {

// Messaging on the desktop, which has no push service: the registration token is made once
// and kept in <data folder>/messaging.json, and messages are the lines of
// <data folder>/messages.jsonl ({"from": ..., "title": ..., "body": ..., "data": {...}}),
// delivered when the game subscribes and then removed, as a push service delivers what came
// while the game was closed. Lines that are not such objects are skipped.
class DesktopMessaging final : public MessagingService {
public:
    explicit DesktopMessaging(std::string dataDir) : dir_(std::move(dataDir)) {}
    void Subscribe(TokenReport onToken, MessageReport onMessage) override;
    void Unsubscribe() override { subscribed_ = false; }

private:
    std::string Token();
    std::string dir_;
    bool subscribed_ = false;
};

}  // namespace pk
