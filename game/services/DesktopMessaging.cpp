#include "game/services/DesktopMessaging.hpp"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "engine/core/Log.hpp"

namespace pk {

namespace {
std::string NewToken() {
    static const char* hex = "0123456789abcdef";
    std::random_device rd;
    std::string t;
    for (int i = 0; i < 32; ++i) t.push_back(hex[rd() % 16]);
    return t;
}

std::string Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::string DesktopMessaging::Token() {
    if (dir_.empty()) return NewToken();
    const std::string file = dir_ + "/messaging.json";
    {
        std::ifstream in(file);
        nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
        if (j.is_object() && !Text(j, "token").empty()) return Text(j, "token");
    }
    const std::string token = NewToken();
    const std::string tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << nlohmann::json{{"token", token}}.dump() << '\n';
        if (!out) return token;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    return token;
}

void DesktopMessaging::Subscribe(TokenReport onToken, MessageReport onMessage) {
    subscribed_ = true;
    if (onToken) onToken(Token());
    if (dir_.empty()) return;
    const std::string inbox = dir_ + "/messages.jsonl";
    std::vector<Message> messages;
    {
        std::ifstream in(inbox);
        if (!in) return;
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_object()) continue;
            Message m{Text(j, "from"), Text(j, "title"), Text(j, "body"), {}};
            if (auto d = j.find("data"); d != j.end() && d->is_object())
                for (auto& [k, v] : d->items())
                    if (v.is_string()) m.data[k] = v.get<std::string>();
            messages.push_back(std::move(m));
        }
    }
    std::error_code ec;
    std::filesystem::remove(inbox, ec);
    for (const Message& m : messages) {
        if (!subscribed_) break;
        if (onMessage) onMessage(m);
    }
}

}  // namespace pk
