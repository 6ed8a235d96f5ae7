#include "X11FrameExtents.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb_ewmh.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// How long the window manager has to answer; a late answer must not hold up the start.
constexpr std::chrono::milliseconds answerTime(20);

// The window manager's atoms on Qt's connection to the X server (one a run), interned together
// the first time they are needed.
struct EwmhAtoms {
    explicit EwmhAtoms(xcb_connection_t *connection)
        : interned(xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection, &ewmh), nullptr))
    {
    }
    ~EwmhAtoms()
    {
        if (interned)
            xcb_ewmh_connection_wipe(&ewmh);
    }
    EwmhAtoms(const EwmhAtoms &) = delete;
    EwmhAtoms &operator=(const EwmhAtoms &) = delete;

    xcb_ewmh_connection_t ewmh {};
    bool interned;
};

// Nothing when the program does not run on X.
xcb_ewmh_connection_t *ewmhConnection()
{
    // The offscreen platform may offer the X11 interface too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || QGuiApplication::platformName() != u"xcb")
        return nullptr;
    static EwmhAtoms atoms(x11->connection());
    return atoms.interned ? &atoms.ewmh : nullptr;
}

// The window manager's features are listed on the root window of the first screen, as the
// window's frame is asked for there.
constexpr int firstScreen = 0;

bool windowManagerSupports(xcb_ewmh_connection_t *ewmh, xcb_atom_t feature)
{
    xcb_ewmh_get_atoms_reply_t supported;
    if (!xcb_ewmh_get_supported_reply(ewmh, xcb_ewmh_get_supported(ewmh, firstScreen), &supported, nullptr))
        return false;
    const bool found = std::find(supported.atoms, supported.atoms + supported.atoms_len, feature)
                       != supported.atoms + supported.atoms_len;
    xcb_ewmh_get_atoms_reply_wipe(&supported);
    return found;
}

// _NET_FRAME_EXTENTS as the window manager writes it, when set.
std::optional<QMargins> readFrameExtents(xcb_ewmh_connection_t *ewmh, xcb_window_t window)
{
    xcb_ewmh_get_extents_reply_t extents;
    if (!xcb_ewmh_get_frame_extents_reply(ewmh, xcb_ewmh_get_frame_extents(ewmh, window), &extents, nullptr))
        return std::nullopt;
    return QMargins(int(extents.left), int(extents.top), int(extents.right), int(extents.bottom));
}

// Sees the events Qt reads from the X server before Qt handles them, and passes on the window's
// frame extents each time the window manager sets them, until it has mapped the window; then
// those it mapped the window in (or, when it had set none, the first it sets) and goes. A window
// manager answers the request, frames the window (otherwise, it may be) and maps it, in that
// order but on its own time: on a busy machine all of that may come after the window was shown.
// It goes with the window.
class FrameExtentsWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    FrameExtentsWatch(QWidget *window, xcb_ewmh_connection_t *ewmh, std::function<void(QMargins)> known)
        : QObject(window)
        , ewmh(ewmh)
        , id(static_cast<xcb_window_t>(window->winId()))
        , known(std::move(known))
    {
        qGuiApp->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (done || eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & ~0x80) {
        case XCB_PROPERTY_NOTIFY:
            if (const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
                change->window == id && change->atom == ewmh->_NET_FRAME_EXTENTS
                && change->state == XCB_PROPERTY_NEW_VALUE)
                passOn();
            break;
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t *>(event)->window == id) {
                mapped = true;
                passOn();
            }
            break;
        }
        return false;
    }

private:
    void passOn()
    {
        const auto margins = readFrameExtents(ewmh, id);
        if (!margins)
            return;
        if (mapped) {
            done = true;
            deleteLater();
        }
        known(*margins);
    }

    xcb_ewmh_connection_t *ewmh;
    xcb_window_t id;
    std::function<void(QMargins)> known;
    bool mapped = false;
    bool done = false;
};

} // namespace

bool RequestX11FrameExtents(QWidget *window)
{
    xcb_ewmh_connection_t *ewmh = ewmhConnection();
    if (!ewmh || !windowManagerSupports(ewmh, ewmh->_NET_REQUEST_FRAME_EXTENTS))
        return false;
    xcb_ewmh_request_frame_extents(ewmh, firstScreen, static_cast<xcb_window_t>(window->winId()));
    xcb_flush(ewmh->connection);
    return true;
}

std::optional<QMargins> AwaitX11FrameExtents(QWidget *window)
{
    xcb_ewmh_connection_t *ewmh = ewmhConnection();
    if (!ewmh)
        return std::nullopt;
    // The window manager answers by setting _NET_FRAME_EXTENTS.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto deadline = std::chrono::steady_clock::now() + answerTime;
    while (true) {
        if (const auto margins = readFrameExtents(ewmh, id))
            return margins;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void WatchX11FrameExtents(QWidget *window, std::function<void(QMargins)> known)
{
    if (xcb_ewmh_connection_t *ewmh = ewmhConnection())
        new FrameExtentsWatch(window, ewmh, std::move(known));
}
