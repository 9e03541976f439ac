/*
 * Answers whether Escape is down from one of two sources, chosen once at construction. If
 * X11Keyboard::Open finds an X11 connection and a key code for Escape, Held queries the server
 * through the interval gate; otherwise it returns the flag that Track keeps from Qt events.
 */
#include "ui/qt/escape_key.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <cstdlib>
#include <vector>

#ifdef TOLVA_HAVE_XCB_KEYSYMS
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#define XK_MISCELLANY
#include <X11/keysymdef.h>
#endif

namespace tolva {

#ifdef TOLVA_HAVE_XCB_KEYSYMS

struct EscapeKey::X11Keyboard {
    xcb_connection_t* connection = nullptr;
    std::vector<xcb_keycode_t> escapeCodes;

    // The key codes the current keyboard map gives Escape; none when the
    // application does not run on X11.
    static std::unique_ptr<X11Keyboard> Open() {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (x11 == nullptr || x11->connection() == nullptr) {
            return nullptr;
        }
        auto keyboard = std::make_unique<X11Keyboard>();
        keyboard->connection = x11->connection();
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(keyboard->connection);
        if (symbols == nullptr) {
            return nullptr;
        }
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, XK_Escape);
        // The array ends with XCB_NO_SYMBOL and is null when no key carries the symbol; it belongs
        // to the caller, hence the free below.
        for (xcb_keycode_t* c = codes; c != nullptr && *c != XCB_NO_SYMBOL; ++c) {
            keyboard->escapeCodes.push_back(*c);
        }
        std::free(codes);
        xcb_key_symbols_free(symbols);
        if (keyboard->escapeCodes.empty()) {
            return nullptr;
        }
        return keyboard;
    }

    bool EscapeDown() const {
        xcb_query_keymap_reply_t* reply = xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
        if (reply == nullptr) {
            return false;
        }
        bool down = false;
        for (const xcb_keycode_t code : escapeCodes) {
            // The reply holds one bit per key code, eight to a byte: code 9 is byte 1, bit 1, mask
            // 2. Any one of the Escape codes being down is enough.
            down = down || (reply->keys[code / 8] & (1 << (code % 8))) != 0;
        }
        std::free(reply);
        return down;
    }
};

#else

struct EscapeKey::X11Keyboard {
    static std::unique_ptr<X11Keyboard> Open() { return nullptr; }
    bool EscapeDown() const { return false; }
};

#endif

EscapeKey::EscapeKey() : m_x11(X11Keyboard::Open()) {}

EscapeKey::~EscapeKey() = default;

bool EscapeKey::ReadsKeyboard() const { return m_x11 != nullptr; }

bool EscapeKey::Held() {
    if (!m_x11) {
        return m_tracked;
    }
    // Between two due times the previous answer stands, so a press or release is noticed with a
    // small delay.
    if (m_askGate.Due()) {
        m_lastAnswer = m_x11->EscapeDown();
    }
    return m_lastAnswer;
}

void EscapeKey::Track(const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape) {
                m_tracked = event.type() == QEvent::KeyPress;
            }
            break;
        // Without this a key released in another window would leave the flag set until the next
        // Escape release here.
        case QEvent::WindowDeactivate: m_tracked = false; break;
        default: break;
    }
}

}  // namespace tolva
