#pragma once

#include <memory>

#include "ui/interval_gate.h"

class QEvent;

namespace tolva {

// Whether Escape is held down now, for the long loops that never return to
// the event loop while they run (the search, the render pass). On X11 it asks
// the display server for the keyboard's state, so a key pressed during the
// loop is seen although its event waits in the queue. Elsewhere (no X11, as
// in the tests without a display) it falls back to the state the window's
// key events told it, which cannot change while such a loop runs.
class EscapeKey {
public:
    EscapeKey();
    ~EscapeKey();
    EscapeKey(const EscapeKey&) = delete;
    EscapeKey& operator=(const EscapeKey&) = delete;

    bool Held();
    // True when Held reads the keyboard itself, so that waiting for a release
    // can end.
    bool ReadsKeyboard() const;

    // Follows the key events of the window for the fallback: Escape pressed
    // or released, or the window no longer active (the release would go
    // elsewhere).
    void Track(const QEvent& event);

private:
    struct X11Keyboard;

    std::unique_ptr<X11Keyboard> m_x11;
    // Asking the server is a round trip; the render pass asks once per
    // entity, so the answer is reused for a few milliseconds.
    IntervalGate m_askGate{std::chrono::milliseconds(15)};
    bool m_lastAnswer = false;
    bool m_tracked = false;
};

}  // namespace tolva
