/*
 * Passes each change to current_, a MemoryStore at first, and also notes it in pending_ until a
 * file store takes over. Every changing call ends in Changed, which calls open_ at most once per
 * interval and, on success, replays the notes into the file and makes it current_. From then on
 * changes go straight to the file and nothing is noted.
 */
#include "engine/store/RetryingStore.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/store/MemoryStore.hpp"

namespace pk {

RetryingStore::RetryingStore(const std::vector<StoreEntry>& seed, Opener open, std::chrono::milliseconds interval)
    : current_(std::make_unique<MemoryStore>()),
      open_(std::move(open)),
      interval_(interval),
      lastTry_(std::chrono::steady_clock::now()) {
    for (const StoreEntry& e : seed) {
        if (auto* i = std::get_if<int>(&e.value)) current_->SetInt(e.key, *i);
        if (auto* f = std::get_if<float>(&e.value)) current_->SetFloat(e.key, *f);
        if (auto* s = std::get_if<std::string>(&e.value)) current_->SetString(e.key, *s);
    }
    Adopt(*current_);
}

void RetryingStore::Adopt(KeyValueStore& store) {
    store.SetWriteObserver([this](const std::string& key, const StoreValue& value) { NotifyWrite(key, value); });
    store.SetDeleteObserver([this](const std::string& key) { NotifyDelete(key); });
}

void RetryingStore::SetInt(const std::string& key, int value) {
    current_->SetInt(key, value);
    if (!saving_) pending_[key] = value;
    Changed();
}

void RetryingStore::SetFloat(const std::string& key, float value) {
    current_->SetFloat(key, value);
    // A refused NaN must not replace an earlier value still waiting for the file.
    if (!saving_ && !std::isnan(value)) pending_[key] = value;
    Changed();
}

void RetryingStore::SetString(const std::string& key, const std::string& value) {
    current_->SetString(key, value);
    if (!saving_) pending_[key] = value;
    Changed();
}

void RetryingStore::DeleteKey(const std::string& key) {
    current_->DeleteKey(key);
    // Kept as a note rather than erased, since the file may still hold the key.
    if (!saving_) pending_[key] = std::nullopt;
    Changed();
}

void RetryingStore::DeleteAll() {
    current_->DeleteAll();
    if (!saving_) {
        pending_.clear();
        clearAll_ = true;
    }
    Changed();
}

void RetryingStore::Changed() {
    if (saving_ || !open_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastTry_ < interval_) return;
    // Set before opening, so a failed try also waits a full interval.
    lastTry_ = now;
    std::unique_ptr<KeyValueStore> file = open_();
    if (!file) return;
    // Must come first: pending_ holds only changes made after the last DeleteAll.
    if (clearAll_) file->DeleteAll();
    for (auto& [key, value] : pending_) {
        if (!value) {
            file->DeleteKey(key);
        } else if (auto* i = std::get_if<int>(&*value)) {
            file->SetInt(key, *i);
        } else if (auto* f = std::get_if<float>(&*value)) {
            file->SetFloat(key, *f);
        } else {
            file->SetString(key, std::get<std::string>(*value));
        }
    }
    pending_.clear();
    clearAll_ = false;
    // Connected after the replay, so observers do not hear of the same changes twice.
    Adopt(*file);
    current_ = std::move(file);
    saving_ = true;
    Log::Info("Store: the save file can be written again; the progress of this session is saved");
}

}  // namespace pk
