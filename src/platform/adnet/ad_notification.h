#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace kerbside {

// A notification an advert network sends, with the listeners registered for it. Listeners are
// told in the order they were added; one may remove itself, or another, while being told.
template <class... Args>
class AdNotification {
public:
    using Listener = std::function<void(Args...)>;

    // Returns the id that removes the listener again.
    int Add(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    bool Empty() const { return listeners_.empty(); }

    void Raise(Args... args) const {
        std::vector<int> ids;
        ids.reserve(listeners_.size());
        for (const auto& entry : listeners_) ids.push_back(entry.first);
        for (int id : ids) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                   [id](const auto& entry) { return entry.first == id; });
            if (it == listeners_.end()) continue;
            Listener listener = it->second;  // a copy: the listener may remove itself
            listener(args...);
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace kerbside
