#pragma once
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"

namespace pk {

// A list of handlers a widget calls (a button's onClick, a toggle's onValueChanged). Game
// components add theirs in code. A handler that throws is dropped with a warning so that
// the others still run, as with the game's event bus.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    int AddListener(Handler h) {
        handlers_.push_back({nextId_, std::move(h)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { handlers_.clear(); }
    size_t listenerCount() const { return handlers_.size(); }

    void Invoke(Args... args) {
        // A copy: handlers may add or remove handlers, or destroy the widget.
        std::vector<Entry> now = handlers_;
        for (Entry& e : now) {
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::Warning(std::string("UI handler failed and was removed: ") + ex.what());
                RemoveListener(e.id);
            } catch (...) {
                Log::Warning("UI handler failed and was removed");
                RemoveListener(e.id);
            }
        }
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace pk
