#pragma once

#include <chrono>
#include <functional>
#include <utility>

namespace tolva {

// Opens at most once per interval, for work that is asked for far more often
// than it is worth doing: repainting a status line, asking the display server
// for the keyboard state.
class IntervalGate {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit IntervalGate(
        std::chrono::milliseconds interval, Clock clock = [] { return std::chrono::steady_clock::now(); })
        : m_interval(interval), m_clock(std::move(clock)) {}

    // The work was done now, whether or not the gate let it through.
    void Passed() {
        m_passed = true;
        m_last = m_clock();
    }

    // True, and counted as passed, when the interval is over since the last pass.
    bool Due() {
        const auto now = m_clock();
        if (m_passed && now - m_last < m_interval) {
            return false;
        }
        m_passed = true;
        m_last = now;
        return true;
    }

private:
    std::chrono::milliseconds m_interval;
    Clock m_clock;
    std::chrono::steady_clock::time_point m_last{};
    bool m_passed = false;
};

}  // namespace tolva
