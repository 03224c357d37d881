/*
 * Gives advert events and formats a text form: events keep the spelling of their enumerator,
 * formats get a short lower-case word.
 */
#include "game/services/MediationService.hpp"

namespace pk {

std::string ToString(AdEvent e) {
    switch (e) {
        case AdEvent::AdEventClose:
            return "AdEventClose";
        case AdEvent::AdEventFinish:
            return "AdEventFinish";
        case AdEvent::AdEventClick:
            return "AdEventClick";
        case AdEvent::AdEventLoaded:
            return "AdEventLoaded";
        case AdEvent::AdEventShowSuccess:
            return "AdEventShowSuccess";
        case AdEvent::AdEventShowFail:
            return "AdEventShowFail";
        case AdEvent::AdEventPurchase:
            return "AdEventPurchase";
        case AdEvent::AdEventLoadFail:
            return "AdEventLoadFail";
    }
    // Reached only by a number cast to AdEvent that has no enumerator: 9 becomes "9".
    return std::to_string(static_cast<int>(e));
}

// Returns string literals, so the pointer stays valid and must not be freed.
const char* ToString(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::RewardVideo:
            return "reward";
    }
    return "unknown";
}

}  // namespace pk
