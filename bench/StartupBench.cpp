// Start-up and idle memory of the program beside a bare toolkit window,
// measured from outside both in one X server: exec until the window is
// mapped, and until its first frame is drawn (the X server's own map and
// damage events, as another client sees them); then, after one idle second,
// the resident set and the private dirty memory. The two programs start
// alternately, each run with a session bus and again without one (so with
// no accessibility bus either). Prints medians, minima and ratios.
//
// Usage: startup_bench [--runs N] [--program PATH] [--bare PATH] [--display :N]

#include "ProcessMemory.h"
#include "XWindowWatch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = XWindowWatch::Clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

std::string LoadAverage() {
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) != 3) {
        return "?";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

// A child process, ended (TERM, then KILL) and reaped when this goes.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          int keepFd = -1) {
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : env) {
            envp.push_back(const_cast<char*>(e.c_str()));
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        posix_spawn_file_actions_adddup2(&actions, devNull, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, devNull, STDERR_FILENO);
        if (keepFd >= 0) {
            posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
        }
        const int error = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(devNull);
        if (error != 0) {
            throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
        }
    }
    ~Child() { Stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid_; }

    void Stop() {
        if (pid_ <= 0) {
            return;
        }
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// Reads one line a child writes to the pipe it was handed as descriptor 3.
std::string ReadLine(int fd) {
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') {
        line += c;
    }
    return line;
}

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() {
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe failed");
        }
    }
    ~Pipe() {
        for (int fd : fds) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    void CloseWriteEnd() {
        ::close(fds[1]);
        fds[1] = -1;
    }
};

struct Sample {
    double mappedMs = 0;
    double paintedMs = 0;
    double residentMiB = 0;
    double privateDirtyMiB = 0;
};

Sample RunOnce(XWindowWatch& watch, const std::string& program,
               const std::vector<std::string>& env) {
    watch.Drain(Clock::now()); // whatever the last program left
    const Clock::time_point start = Clock::now();
    Child child({program}, env);
    const XWindowWatch::Shown shown = watch.WaitForFirstFrame(start + std::chrono::seconds(20));
    watch.Drain(shown.painted + std::chrono::seconds(1)); // one idle second
    const ProcessMemory memory = ReadProcessMemory(child.Pid());
    child.Stop();
    return {Ms(shown.mapped - start), Ms(shown.painted - start),
            static_cast<double>(memory.residentKiB) / 1024.0,
            static_cast<double>(memory.privateDirtyKiB) / 1024.0};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

int failures = 0;

void Report(const char* what, const char* unit, const std::vector<double>& ours,
            const std::vector<double>& bare, double target) {
    const double ratio = Median(ours) / Median(bare);
    const bool pass = target <= 0 || ratio <= target;
    std::printf("  %-22s ours median %7.2f min %7.2f %s   bare median %7.2f min %7.2f   "
                "x %.2f (min x %.2f)",
                what, Median(ours), Min(ours), unit, Median(bare), Min(bare), ratio,
                Min(ours) / Min(bare));
    if (target > 0) {
        std::printf("  %s (want <= %.2f)", pass ? "PASS" : "FAIL", target);
        failures += pass ? 0 : 1;
    }
    std::printf("\n");
}

void Measure(XWindowWatch& watch, const char* label, const std::string& program,
             const std::string& bare, const std::vector<std::string>& env, int runs) {
    // One start of each first, so that both meet warm file and font caches.
    RunOnce(watch, program, env);
    RunOnce(watch, bare, env);
    std::array<std::vector<double>, 4> ours;
    std::array<std::vector<double>, 4> base;
    const auto add = [](std::array<std::vector<double>, 4>& to, const Sample& s) {
        to[0].push_back(s.mappedMs);
        to[1].push_back(s.paintedMs);
        to[2].push_back(s.residentMiB);
        to[3].push_back(s.privateDirtyMiB);
    };
    for (int i = 0; i < runs; ++i) {
        // Alternate which goes first, so neither always follows the other.
        if (i % 2 == 0) {
            add(ours, RunOnce(watch, program, env));
            add(base, RunOnce(watch, bare, env));
        } else {
            add(base, RunOnce(watch, bare, env));
            add(ours, RunOnce(watch, program, env));
        }
    }
    std::printf("%s, %d starts each (load average %s):\n", label, runs, LoadAverage().c_str());
    Report("exec to window mapped", "ms", ours[0], base[0], 0);
    Report("exec to first frame", "ms", ours[1], base[1], 1.2);
    Report("idle RSS", "MiB", ours[2], base[2], 1.1);
    Report("idle private dirty", "MiB", ours[3], base[3], 0);
}

// This process's environment without what names a display, a bus, a
// platform or a locale.
std::vector<std::string> InheritedEnvironment() {
    static const char* const dropped[] = {
        "DISPLAY=",         "DBUS_SESSION_BUS_ADDRESS=", "QT_QPA_PLATFORM=",
        "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=",          "LC_ALL="};
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (std::none_of(std::begin(dropped), std::end(dropped), [&](const char* name) {
                return entry.compare(0, std::strlen(name), name) == 0;
            })) {
            env.push_back(entry);
        }
    }
    return env;
}

// Both programs on the X server, in a UTF-8 locale, on the given bus (none
// when empty).
std::vector<std::string> ChildEnvironment(const std::string& display, const std::string& bus,
                                          const std::string& runtimeDir) {
    std::vector<std::string> env = InheritedEnvironment();
    env.push_back("DISPLAY=" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("LC_ALL=C.UTF-8");
    env.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
    if (!bus.empty()) {
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
    }
    return env;
}

} // namespace

int main(int argc, char* argv[]) {
    int runs = 20;
    std::string program = KADROLET_PROGRAM;
    std::string bare = KADROLET_BARE_WINDOW;
    std::string display;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs") {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--program") {
            program = argv[i + 1];
        } else if (option == "--bare") {
            bare = argv[i + 1];
        } else if (option == "--display") {
            display = argv[i + 1];
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    try {
        char runtimeTemplate[] = "/tmp/startup-bench-XXXXXX";
        const char* runtimeDir = ::mkdtemp(runtimeTemplate);
        if (runtimeDir == nullptr) {
            throw std::runtime_error("cannot make a runtime folder");
        }
        const std::vector<std::string> base = InheritedEnvironment();

        std::unique_ptr<Child> server;
        if (display.empty()) {
            Pipe ready;
            server = std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", "3",
                                                                      "-screen", "0", "1024x768x24",
                                                                      "-nolisten", "tcp"},
                                             base, ready.fds[1]);
            ready.CloseWriteEnd();
            display = ":" + ReadLine(ready.fds[0]);
            if (display == ":") {
                throw std::runtime_error("Xvfb did not start");
            }
        }
        XWindowWatch watch(display);

        std::printf(
            "program %s\nbare    %s\ndisplay %s (Xvfb, no window manager), QT_QPA_PLATFORM=xcb\n\n",
            program.c_str(), bare.c_str(), display.c_str());

        Pipe address;
        Child bus({"dbus-daemon", "--session", "--nofork", "--print-address=3"}, base,
                  address.fds[1]);
        address.CloseWriteEnd();
        const std::string busAddress = ReadLine(address.fds[0]);
        if (busAddress.empty()) {
            throw std::runtime_error("dbus-daemon did not start");
        }
        Measure(watch, "With a session bus (accessibility bus on demand)", program, bare,
                ChildEnvironment(display, busAddress, runtimeDir), runs);
        bus.Stop();
        std::printf("\n");
        Measure(watch, "Without a session bus (accessibility bus off)", program, bare,
                ChildEnvironment(display, "", runtimeDir), runs);
        std::printf("\n%s\n", failures == 0 ? "all targets met" : "some targets missed");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
