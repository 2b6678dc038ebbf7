/*
 * Calls its handlers in the order they subscribed; the token that subscribing returns is the key
 * to removing that handler later.
 */
#pragma once
// A multicast notification without arguments.
#include <functional>
#include <utility>
#include <vector>

namespace sky {

class Notification {
public:
    using Token = unsigned;
    Token subscribe(std::function<void()> handler) {
        handlers_.emplace_back(++last_, std::move(handler));
        return last_;
    }
    void unsubscribe(Token token) {
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    bool hasSubscribers() const { return !handlers_.empty(); }
    // Runs over a snapshot: a handler removed during a raise is still called in it, one added
    // waits for the next.
    void raise() const {
        auto copy = handlers_;  // a handler may unsubscribe itself
        for (auto& [token, handler] : copy) handler();
    }

private:
    std::vector<std::pair<Token, std::function<void()>>> handlers_;
    // Incremented before use, so the first token is 1.
    Token last_ = 0;
};

}  // namespace sky
