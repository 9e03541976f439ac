#pragma once

namespace tolva {

// Turns wheel rotation into whole notches of 120 units, the unit the
// platforms report for one click of a wheel. Finer deltas (high-resolution
// wheels, touch pads) add up until they make a notch, so a slow scroll zooms
// as a wheel click would rather than not at all or at every event.
class WheelNotches {
public:
    // Adds a rotation (positive away from the user); returns the whole notches
    // it completes, with the same sign.
    int Add(int delta) {
        m_rest += delta;
        const long long notches = m_rest / kNotch;
        m_rest -= notches * kNotch;
        return static_cast<int>(notches);
    }

private:
    static constexpr long long kNotch = 120;
    long long m_rest = 0;
};

}  // namespace tolva
