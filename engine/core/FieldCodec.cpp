/*
 * Builds the text of load errors: Where adds the object, component and field that are set to the
 * file name, and Fail throws the result as a SceneError.
 */
#include "engine/core/FieldCodec.hpp"

namespace pk {

std::string LoadContext::Where() const {
    std::string s = file;
    if (!object.empty()) s += ": object \"" + object + "\"";
    if (!component.empty()) s += ": component \"" + component + "\"";
    if (!field.empty()) s += ": field \"" + field + "\"";
    return s;
}

void LoadContext::Fail(const std::string& what) const { throw SceneError(Where() + ": " + what); }

}  // namespace pk
