#pragma once

#include <cstddef>
#include <vector>

namespace kerbside {

// The outside services a driver provides (advert networks, links, the vehicle package...), by
// interface type. Behaviours ask for what they need; a service that is missing reads as null.
class ServiceRegistry {
public:
    template <class T>
    void Set(T* service) {
        size_t id = Id<T>();
        if (services_.size() <= id) services_.resize(id + 1, nullptr);
        services_[id] = service;
    }
    template <class T>
    T* Get() const {
        size_t id = Id<T>();
        return id < services_.size() ? static_cast<T*>(services_[id]) : nullptr;
    }

private:
    static size_t Next() {
        static size_t next = 0;
        return next++;
    }
    template <class T>
    static size_t Id() {
        static const size_t id = Next();
        return id;
    }
    std::vector<void*> services_;
};

}  // namespace kerbside
