// Starts a program on the X display and measures, from outside it, the time from the start
// of its process to its first painted frame, and the peak memory of the run.
//
// The first frame is seen through the X Damage extension: every top-level window created on
// the display gets a damage record, and the program's window (the one whose _NET_WM_PID is
// the child's) has shown its first frame once the X server has drawn into the whole of it.
// The time its threads had spent on a processor by then is read from the kernel's scheduler
// statistics; unlike the elapsed time, it does not grow when other work on the machine delays
// the program. The window is then left alone for a moment and closed as a user closes it
// (WM_DELETE_WINDOW); the peak resident set size comes from the kernel's accounting of the
// finished child.
//
// usage: first_frame IDLE-MS PROGRAM [ARGUMENT...]
// prints: <milliseconds to the first frame> <milliseconds on a processor by then>
//         <peak resident set size in KiB>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "first_frame: %s\n", message.c_str());
    std::exit(1);
}

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        &std::free);
    if (!reply)
        fail(std::string("cannot intern ") + name);
    return reply->atom;
}

std::optional<pid_t> windowPid(xcb_ewmh_connection_t *ewmh, xcb_window_t window)
{
    std::uint32_t pid = 0;
    if (!xcb_ewmh_get_wm_pid_reply(ewmh, xcb_ewmh_get_wm_pid(ewmh, window), &pid, nullptr))
        return std::nullopt;
    return pid_t(pid);
}

// Nanoseconds that the threads of `process` have spent on a processor so far.
long long processorTime(pid_t process)
{
    long long total = 0;
    for (const auto &thread : std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task")) {
        long long onProcessor = 0;
        std::ifstream(thread.path() / "schedstat") >> onProcessor;
        total += onProcessor;
    }
    return total;
}

void askToClose(xcb_ewmh_connection_t *ewmh, xcb_window_t window)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = ewmh->WM_PROTOCOLS;
    message.data.data32[0] = internAtom(ewmh->connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(ewmh->connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    xcb_flush(ewmh->connection);
}

// Waits for the child to end, killing it when it has not ended in time; its peak memory.
long waitForExit(pid_t child)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int status = 0;
    rusage usage {};
    for (;;) {
        const pid_t ended = wait4(child, &status, WNOHANG, &usage);
        if (ended == child)
            break;
        if (ended < 0)
            fail("wait4 failed");
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            fail("the program did not end when its window was closed");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("the program did not exit cleanly");
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3)
        fail("usage: first_frame IDLE-MS PROGRAM [ARGUMENT...]");
    const auto idle = std::chrono::milliseconds(std::atoi(argv[1]));

    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        fail("cannot open the display");
    const XcbReply<xcb_damage_query_version_reply_t> damageVersion(
        xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr), &std::free);
    if (!damageVersion)
        fail("the X server has no Damage extension");
    const std::uint8_t damageNotify = xcb_get_extension_data(connection, &xcb_damage_id)->first_event
                                      + XCB_DAMAGE_NOTIFY;
    xcb_ewmh_connection_t ewmh {};
    if (!xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection, &ewmh), nullptr))
        fail("cannot intern the window manager's atoms");

    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); // now listening

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[2], nullptr, nullptr, argv + 2, environ) != 0)
        fail(std::string("cannot start ") + argv[2]);

    std::map<xcb_window_t, bool> isProgramWindow; // asked once per window
    std::optional<xcb_window_t> shown;
    const int fd = xcb_get_file_descriptor(connection);
    while (!shown) {
        pollfd readable {fd, POLLIN, 0};
        if (poll(&readable, 1, 20000) <= 0)
            fail("no first frame within 20 s");
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                                  XCB_DAMAGE_REPORT_LEVEL_BOUNDING_BOX);
                xcb_flush(connection);
            } else if (type == damageNotify) {
                const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
                const bool whole = damage->area.x <= 0 && damage->area.y <= 0
                                   && damage->area.x + damage->area.width >= damage->geometry.width
                                   && damage->area.y + damage->area.height >= damage->geometry.height;
                auto known = isProgramWindow.find(damage->drawable);
                if (known == isProgramWindow.end())
                    known = isProgramWindow.emplace(damage->drawable,
                                                    windowPid(&ewmh, damage->drawable) == child)
                                .first;
                if (whole && known->second && !shown)
                    shown = damage->drawable;
            }
            std::free(event); // errors for windows gone before their record was made are of no concern
        }
    }
    const double firstFrame = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const double busy = processorTime(child) / 1e6;

    std::this_thread::sleep_for(idle);
    askToClose(&ewmh, *shown);
    const long peakKib = waitForExit(child);
    xcb_ewmh_connection_wipe(&ewmh);
    xcb_disconnect(connection);
    std::printf("%.3f %.3f %ld\n", firstFrame, busy, peakKib);
    return 0;
}
