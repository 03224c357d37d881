#pragma once
#include <string_view>
#include <vector>

namespace pk::fuzz {

// One reader of outside data, run on arbitrary bytes: it must give its error and return,
// never crash, hang or throw. The same functions run under libFuzzer (fuzz/FuzzMain.cpp)
// and, over the corpora in tests/fuzz/<name>/, in the ordinary test run.
struct Target {
    const char* name;
    void (*run)(std::string_view bytes);
};

void SceneLoader(std::string_view bytes);
void RemoteRecord(std::string_view bytes);
void Settings(std::string_view bytes);
void InputScript(std::string_view bytes);
void SheetTable(std::string_view bytes);
void StoreSalvage(std::string_view bytes);

inline const std::vector<Target>& Targets() {
    static const std::vector<Target> all = {
        {"scene_loader", SceneLoader}, {"remote_record", RemoteRecord}, {"settings", Settings},
        {"input_script", InputScript}, {"sheet_table", SheetTable},     {"store_salvage", StoreSalvage},
    };
    return all;
}

}  // namespace pk::fuzz
