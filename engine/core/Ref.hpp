#pragma once
#include <memory>

namespace pk {

// Every GameObject and Component owns a life token; a Ref watches it, so a reference to
// something that was destroyed reads as empty instead of dangling.
using LifeToken = std::shared_ptr<const char>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = p->Life();
    }
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.Get()) {
        if (ptr_) token_ = ptr_->Life();
    }
    T* Get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const char> token_;
};

}  // namespace pk
