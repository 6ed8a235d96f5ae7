/*
 * Learns a window's frame margins from the X window manager in two steps: the request sends a
 * message to the root window, and the wait polls a property of the window itself until it holds
 * four numbers or time runs out. Wait only after the request returned true; without an answer the
 * wait blocks the calling thread for its full time.
 */
#include "X11FrameExtents.h"

#include "XcbProperties.h"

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
    // A missing list counts as no support, which spares the caller a pointless wait.
    const auto supported = ReadWords(connection, root, InternAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return supported && std::find(supported->begin(), supported->end(), feature) != supported->end();
}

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
    // xcb buffers its output; flushing here lets the window manager start before the wait does.
    xcb_flush(connection);
    return true;
}

std::optional<QMargins> AwaitX11FrameExtents(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return std::nullopt;
    // The window manager answers by setting _NET_FRAME_EXTENTS (left, right, top, bottom).
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t extents = InternAtom(connection, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + answerTime;
    while (true) {
        // QMargins takes left, top, right, bottom, hence the index order 0, 2, 1, 3.
        if (const auto words = ReadWords(connection, id, extents, XCB_ATOM_CARDINAL); words && words->size() == 4)
            return QMargins(int((*words)[0]), int((*words)[2]), int((*words)[1]), int((*words)[3]));
        // Tested after the read, so the property is read at least once, and once more after the
        // last sleep.
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
