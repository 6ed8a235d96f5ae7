#pragma once
// Small helpers over xcb for reading window properties: replies freed on scope exit, atoms
// by name, and the 32-bit values of a property.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The atom of `name`, or XCB_ATOM_NONE when the server does not answer.
inline xcb_atom_t InternAtom(xcb_connection_t *connection, const char *name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values (CARDINAL, ATOM, WINDOW) of a property of `window`, or nothing when the
// window does not have it with that type.
inline std::optional<std::vector<std::uint32_t>> ReadWords(xcb_connection_t *connection, xcb_window_t window,
                                                           xcb_atom_t property, xcb_atom_t type)
{
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->format != 32 || reply->type != type)
        return std::nullopt;
    const auto *words = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(words, words + xcb_get_property_value_length(reply.get()) / 4);
}
