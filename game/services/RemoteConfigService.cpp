/*
 * Turns a dependency status into its enumerator's name as fixed text that the caller need not
 * free.
 */
#include "game/services/RemoteConfigService.hpp"

namespace pk {

const char* ToString(RemoteConfigService::DependencyStatus s) {
    using D = RemoteConfigService::DependencyStatus;
    switch (s) {
        case D::Available:
            return "Available";
        case D::UnavailableDisabled:
            return "UnavailableDisabled";
        case D::UnavailableInvalid:
            return "UnavailableInvalid";
        case D::UnavailableMissing:
            return "UnavailableMissing";
        case D::UnavailablePermission:
            return "UnavailablePermission";
        case D::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case D::UnavailableUpdating:
            return "UnavailableUpdating";
        case D::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // label, compilers can warn when a new enumerator lacks a case.
    return "UnavailableOther";
}

}  // namespace pk
