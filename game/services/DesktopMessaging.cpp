/*
 * Stands in for a push service with two files in one folder. Subscribe reports the registration
 * token, then reads the waiting messages, deletes their file and hands them over in file order.
 * Without a folder, each Subscribe makes a fresh token and no messages are read.
 */
#include "game/services/DesktopMessaging.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <vector>

#include "engine/core/JsonText.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ReplaceFile.hpp"

namespace pk {

namespace {
// Builds 32 hex digits, 128 bits in all. random_device spans the whole unsigned range, which 16
// divides, so the modulo favours no digit.
std::string NewToken() {
    static const char* hex = "0123456789abcdef";
    std::random_device rd;
    std::string t;
    for (int i = 0; i < 32; ++i) t.push_back(hex[rd() % 16]);
    return t;
}

// Gives an empty text for a missing or non-text value, so callers need no separate check.
std::string Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::string DesktopMessaging::Token() {
    if (dir_.empty()) return NewToken();
    const std::string file = dir_ + "/messaging.json";
    if (std::ifstream in(file); in) {
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json j;
        std::string why;
        // An unreadable record or an empty token falls through to a new token, which replaces the
        // file.
        if (ParseJson(text.str(), j, why) && j.is_object() && !Text(j, "token").empty()) return Text(j, "token");
    }
    const std::string token = NewToken();
    // A token that cannot be kept is still good for this run.
    ReplaceFile(file, nlohmann::json{{"token", token}}.dump() + "\n", nullptr);
    return token;
}

void DesktopMessaging::Subscribe(TokenReport onToken, MessageReport onMessage) {
    subscribed_ = true;
    if (onToken) onToken(Token());
    if (dir_.empty()) return;
    const std::string inbox = dir_ + "/messages.jsonl";
    // Messages are gathered before any is delivered, so the inbox is closed and removed by the
    // time game code runs.
    std::vector<Message> messages;
    {
        std::ifstream in(inbox);
        if (!in) return;
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            nlohmann::json j;
            std::string why;
            if (!ParseJson(line, j, why) || !j.is_object()) continue;
            Message m{Text(j, "from"), Text(j, "title"), Text(j, "body"), {}};
            if (auto d = j.find("data"); d != j.end() && d->is_object())
                for (auto& [k, v] : d->items())
                    if (v.is_string()) m.data[k] = v.get<std::string>();
            messages.push_back(std::move(m));
        }
    }
    std::error_code ec;
    // The error_code form does not throw when removal fails, so delivery still goes on.
    std::filesystem::remove(inbox, ec);
    for (const Message& m : messages) {
        // A message handler may call Unsubscribe, which stops the loop before the next message.
        if (!subscribed_) break;
        if (onMessage) onMessage(m);
    }
}

}  // namespace pk
