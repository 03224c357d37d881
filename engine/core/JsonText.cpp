/*
 * Screens raw text with one counting pass over its brackets, so text nested past the limit is
 * refused before a JSON value is built from it. Both public overloads run the same template and
 * differ in whether the resulting objects keep their keys in the order of the text. A parser
 * exception ends here as a false result and a reason.
 */
#include "engine/core/JsonText.hpp"

#include <nlohmann/json.hpp>

namespace pk {

int JsonNesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so in "a\"[" the escaped quote does not
            // end the string and the bracket stays uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth is raised before the comparison: [{}] reaches 2, [][] only 1.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

namespace {
template <class Json>
bool Parse(std::string_view text, Json& out, std::string& why) {
    if (int depth = JsonNesting(text); depth > kMaxJsonDepth) {
        why =
            "nested " + std::to_string(depth) + " levels deep (at most " + std::to_string(kMaxJsonDepth) + " are read)";
        return false;
    }
    try {
        out = Json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1..." without the bracket.
        std::string_view what = e.what();
        if (size_t cut = what.find("] "); what.starts_with("[json.exception") && cut != std::string_view::npos)
            what.remove_prefix(cut + 2);
        why = "not valid JSON: " + std::string(what);
        return false;
    }
}
}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& why) { return Parse(text, out, why); }
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& why) { return Parse(text, out, why); }

}  // namespace pk
