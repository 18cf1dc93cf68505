/*
 * Connects to an X server as a client, subscribes to events on the root window and turns them into
 * two timestamps, the first map and the first damage after it. The constructor makes both
 * subscriptions, so events queue on the connection from then on. WaitForFirstFrame and Drain empty
 * that queue before they sleep in WaitReadable. What one wait leaves queued is read by the next,
 * so Drain belongs between two measurements.
 */
#include "XWindowWatch.h"

#include <cstdlib>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// xcb allocates replies with malloc and leaves freeing them to the caller. A null reply is fine,
// as unique_ptr then skips the deleter.
template <class T> Reply<T> Own(T* reply) {
    return Reply<T>(reply, &std::free);
}

} // namespace

XWindowWatch::XWindowWatch(const std::string& display) {
    connection_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection_) != 0) {
        // The destructor does not run when the constructor throws, and xcb_connect returns an
        // object to release even on failure.
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot connect to X display " + display);
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    root_ = screen->root;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        xcb_disconnect(connection_);
        throw std::runtime_error("the X server has no DAMAGE extension");
    }
    // The server assigns extension event numbers at run time, so the number to compare with is
    // worked out per connection.
    damageEvent_ = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
    // DAMAGE expects the version exchange before its other requests; only the exchange matters
    // here, so the reply is dropped.
    Own(xcb_damage_query_version_reply(
        connection_,
        xcb_damage_query_version(connection_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));

    // New top-level windows and their maps arrive as the root's substructure
    // events; drawing into any of them, as damage of the root, which takes
    // in what its children show.
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
    damage_ = xcb_generate_id(connection_);
    // Raw rectangles report each drawing without the damage having to be subtracted first.
    xcb_damage_create(connection_, damage_, root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // Requests sit in xcb's output buffer until flushed; the waits only read, so they would not
    // send them.
    xcb_flush(connection_);
}

XWindowWatch::~XWindowWatch() {
    xcb_disconnect(connection_);
}

bool XWindowWatch::WaitReadable(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
        return false;
    }
    pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
    // The cast to milliseconds rounds down, so one is added to avoid waking early: 4.7 ms left
    // becomes 4, and poll waits up to 5.
    return ::poll(&fd, 1, static_cast<int>(left.count()) + 1) > 0;
}

XWindowWatch::Shown XWindowWatch::WaitForFirstFrame(Clock::time_point deadline) {
    Shown shown{};
    bool mapped = false;
    for (;;) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_poll_for_event(connection_), &std::free);
        if (!event) {
            // A null event means either an empty queue or a broken connection.
            if (xcb_connection_has_error(connection_) != 0) {
                throw std::runtime_error("lost the X connection");
            }
            if (!WaitReadable(deadline)) {
                throw std::runtime_error(mapped ? "the window was mapped but never painted"
                                                : "no window was mapped");
            }
            continue;
        }
        const Clock::time_point now = Clock::now();
        // The top bit marks events sent by another client; masking it leaves the type, so 0x93
        // becomes 0x13.
        const auto type = static_cast<std::uint8_t>(event->response_type & 0x7f);
        if (type == XCB_MAP_NOTIFY && !mapped) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (map->override_redirect != 0) {
                continue; // a tooltip or menu, not the window
            }
            shown.mapped = now;
            mapped = true;
        } else if (type == damageEvent_ && mapped) {
            // Nothing else draws on this server: no window manager, no
            // background of the toolkit's windows.
            shown.painted = now;
            return shown;
        }
    }
}

void XWindowWatch::Drain(Clock::time_point deadline) {
    // The body runs before the deadline is looked at, so queued events are discarded even when it
    // has already passed.
    do {
        while (auto* event = xcb_poll_for_event(connection_)) {
            std::free(event);
        }
    } while (WaitReadable(deadline));
}
