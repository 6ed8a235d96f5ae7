#include "X11FrameExtents.h"

#include "XcbProperties.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// How long the window manager has to answer; a late answer must not hold up the start.
constexpr std::chrono::milliseconds answerTime(20);

xcb_connection_t *x11Connection()
{
    // The offscreen platform may offer the X11 interface too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && QGuiApplication::platformName() == u"xcb" ? x11->connection() : nullptr;
}

bool windowManagerSupports(xcb_connection_t *connection, xcb_window_t root, xcb_atom_t feature)
{
    const auto supported = ReadWords(connection, root, InternAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return supported && std::find(supported->begin(), supported->end(), feature) != supported->end();
}

// _NET_FRAME_EXTENTS as the window manager writes it (left, right, top, bottom), when set.
std::optional<QMargins> readFrameExtents(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t extents)
{
    const auto words = ReadWords(connection, window, extents, XCB_ATOM_CARDINAL);
    if (!words || words->size() != 4)
        return std::nullopt;
    return QMargins(int((*words)[0]), int((*words)[2]), int((*words)[1]), int((*words)[3]));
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
    FrameExtentsWatch(QWidget *window, xcb_connection_t *connection, std::function<void(QMargins)> known)
        : QObject(window)
        , connection(connection)
        , id(static_cast<xcb_window_t>(window->winId()))
        , extents(InternAtom(connection, "_NET_FRAME_EXTENTS"))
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
                change->window == id && change->atom == extents && change->state == XCB_PROPERTY_NEW_VALUE)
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
        const auto margins = readFrameExtents(connection, id, extents);
        if (!margins)
            return;
        if (mapped) {
            done = true;
            deleteLater();
        }
        known(*margins);
    }

    xcb_connection_t *connection;
    xcb_window_t id;
    xcb_atom_t extents;
    std::function<void(QMargins)> known;
    bool mapped = false;
    bool done = false;
};

} // namespace

bool RequestX11FrameExtents(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = InternAtom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!windowManagerSupports(connection, root, request))
        return false;

    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    return true;
}

std::optional<QMargins> AwaitX11FrameExtents(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return std::nullopt;
    // The window manager answers by setting _NET_FRAME_EXTENTS.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + answerTime;
    while (true) {
        if (const auto margins = readFrameExtents(connection, id, extents))
            return margins;
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void WatchX11FrameExtents(QWidget *window, std::function<void(QMargins)> known)
{
    if (xcb_connection_t *connection = x11Connection())
        new FrameExtentsWatch(window, connection, std::move(known));
}
