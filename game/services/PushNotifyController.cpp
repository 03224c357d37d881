#include "game/services/PushNotifyController.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Registry.hpp"
#include "game/services/ServicesConfig.hpp"

namespace pk {

PK_REGISTER_COMPONENT(PushNotifyController, [](TypeBuilder<PushNotifyController>&) {});

void PushNotifyController::Start() {
    messaging_ = ServicesConfig::MakeMessaging();
    if (!messaging_) return;
    Ref<PushNotifyController> self(this);
    messaging_->Subscribe(
        [self](const std::string& token) {
            if (PushNotifyController* c = self.Get()) c->OnTokenReceived(token);
        },
        [self](const MessagingService::Message& m) {
            if (PushNotifyController* c = self.Get()) c->OnMessageReceived(m);
        });
}

void PushNotifyController::OnDestroy() {
    if (messaging_) messaging_->Unsubscribe();
}

// A token arriving is the normal course of every start: an info line, not an error one
// (an error on each start would bury real ones). The token itself is never written.
void PushNotifyController::OnTokenReceived(const std::string&) { Log::Info("Received Registration Token"); }

void PushNotifyController::OnMessageReceived(const MessagingService::Message& message) {
    Log::Info("Received a new massage from " + message.from);
}

}  // namespace pk
