#pragma once

#include <chrono>
#include <cstdint>
#include <string>

struct xcb_connection_t;

// Watches an X server from outside the programs it runs: a new top-level
// window's map, then the first drawing into it. Waits on the connection's
// events; never polls the server.
class XWindowWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Connects to the display; throws std::runtime_error when it cannot or
    // the server has no DAMAGE extension.
    explicit XWindowWatch(const std::string& display);
    ~XWindowWatch();
    XWindowWatch(const XWindowWatch&) = delete;
    XWindowWatch& operator=(const XWindowWatch&) = delete;

    struct Shown {
        Clock::time_point mapped;  // MapNotify of a new top-level window
        Clock::time_point painted; // the first damage inside it after that
    };
    // Waits for the next top-level window to be mapped and painted; throws
    // std::runtime_error when that does not happen before the deadline.
    Shown WaitForFirstFrame(Clock::time_point deadline);

    // Handles whatever arrives until the deadline (windows closing, late
    // drawing), so that the next wait starts clean.
    void Drain(Clock::time_point deadline);

private:
    bool WaitReadable(Clock::time_point deadline);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t damage_ = 0;
    std::uint8_t damageEvent_ = 0;
};
