#pragma once
#include <memory>

#include "engine/core/Component.hpp"
#include "game/services/MessagingService.hpp"

namespace pk {

// Listens to the messaging service from its start until it goes away; what arrives is
// written to the log (the token itself never is).
class PushNotifyController : public Component {
public:
    void Start() override;
    void OnDestroy() override;

    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const MessagingService::Message& message);

private:
    std::unique_ptr<MessagingService> messaging_;
};

}  // namespace pk
