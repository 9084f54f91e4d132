// Event<Args...>: a method pointer (object plus member function), the platform's event type.
// Two events are equal when both the object and the method match, so a saved handler can be
// put back only if it is still the one installed. Calling an unassigned event does nothing.
#pragma once
#include <cstring>
#include <utility>

template <typename... Args> class Event {
public:
    Event() = default;
    Event(std::nullptr_t) {}
    template <typename C> Event(C* obj, void (C::*method)(Args...)) : obj_(obj) {
        static_assert(sizeof(method) <= sizeof(key_));
        std::memcpy(key_, &method, sizeof(method));
        call_ = [](void* o, const unsigned char* k, Args... a) {
            void (C::*m)(Args...);
            std::memcpy(&m, k, sizeof(m));
            (static_cast<C*>(o)->*m)(std::forward<Args>(a)...);
        };
    }
    explicit operator bool() const { return call_ != nullptr; }
    bool operator==(const Event& o) const {
        return obj_ == o.obj_ && call_ == o.call_ && std::memcmp(key_, o.key_, sizeof(key_)) == 0;
    }
    void operator()(Args... a) const {
        if (call_) call_(obj_, key_, std::forward<Args>(a)...);
    }
    void* Object() const { return obj_; }

private:
    void* obj_ = nullptr;
    unsigned char key_[2 * sizeof(void*)] = {};
    void (*call_)(void*, const unsigned char*, Args...) = nullptr;
};
