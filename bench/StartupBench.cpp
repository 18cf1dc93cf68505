// Start-up and idle memory of the program beside the same window built from
// stock widgets (stock_window), measured from outside both in one X server:
// exec until the window is mapped, and until its first frame is drawn (the X
// server's own map and damage events, as another client sees them); then,
// after one idle second, the resident set and the private dirty memory. The
// targets are ratios to the stock window. Two more programs stand beside
// them for scale: a bare window with nothing in it, and one with a single
// line of text, the floor of any window that shows text. All four start in
// turn, each run with a session bus and again without one (so with no
// accessibility bus either). Prints medians, minima and ratios.
//
// Usage: startup_bench [--runs N] [--program PATH] [--stock PATH] [--bare PATH]
//                      [--text PATH] [--display :N]
// An A/B of two builds of the program: --program B --stock A, so that the
// verdict lines read B against A.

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

void Report(const char* what, const char* unit, const char* name, const std::vector<double>& ours,
            const char* baseName, const std::vector<double>& base, double target) {
    const double ratio = Median(ours) / Median(base);
    const bool pass = target <= 0 || ratio <= target;
    std::printf("  %-22s %s median %7.2f min %7.2f %s   %s median %7.2f min %7.2f   "
                "x %.2f (min x %.2f)",
                what, name, Median(ours), Min(ours), unit, baseName, Median(base), Min(base), ratio,
                Min(ours) / Min(base));
    if (target > 0) {
        std::printf("  %s (want <= %.2f)", pass ? "PASS" : "FAIL", target);
        failures += pass ? 0 : 1;
    }
    std::printf("\n");
}

// What one program measured over its starts: mapped, first frame, RSS and
// private dirty.
struct Series {
    std::array<std::vector<double>, 4> values;

    void Add(const Sample& s) {
        values[0].push_back(s.mappedMs);
        values[1].push_back(s.paintedMs);
        values[2].push_back(s.residentMiB);
        values[3].push_back(s.privateDirtyMiB);
    }
    const std::vector<double>& Mapped() const { return values[0]; }
    const std::vector<double>& Painted() const { return values[1]; }
    const std::vector<double>& Resident() const { return values[2]; }
    const std::vector<double>& PrivateDirty() const { return values[3]; }
};

struct Programs {
    std::string ours;
    std::string stock;
    std::string bare;
    std::string text;
};

void Measure(XWindowWatch& watch, const char* label, const Programs& programs,
             const std::vector<std::string>& env, int runs) {
    const std::array<const std::string*, 4> order = {&programs.ours, &programs.stock,
                                                     &programs.bare, &programs.text};
    // One start of each first, so that all meet warm file and font caches.
    for (const std::string* program : order) {
        RunOnce(watch, *program, env);
    }
    std::array<Series, 4> series;
    for (int i = 0; i < runs; ++i) {
        // Rotate which goes first, so that none always follows another.
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::size_t which = (static_cast<std::size_t>(i) + k) % order.size();
            series.at(which).Add(RunOnce(watch, *order.at(which), env));
        }
    }
    const Series& ours = series[0];
    const Series& stock = series[1];
    const Series& bare = series[2];
    const Series& text = series[3];
    std::printf("%s, %d starts each (load average %s):\n", label, runs, LoadAverage().c_str());
    Report("exec to window mapped", "ms", "ours", ours.Mapped(), "stock", stock.Mapped(), 0);
    Report("exec to first frame", "ms", "ours", ours.Painted(), "stock", stock.Painted(), 1.1);
    Report("idle RSS", "MiB", "ours", ours.Resident(), "stock", stock.Resident(), 1.05);
    Report("idle private dirty", "MiB", "ours", ours.PrivateDirty(), "stock", stock.PrivateDirty(),
           0);
    std::printf(" for scale, the bare window and the window with one line of text:\n");
    Report("exec to first frame", "ms", "stock", stock.Painted(), "bare", bare.Painted(), 0);
    Report("idle RSS", "MiB", "stock", stock.Resident(), "bare", bare.Resident(), 0);
    Report("exec to first frame", "ms", "text", text.Painted(), "bare", bare.Painted(), 0);
    Report("idle RSS", "MiB", "text", text.Resident(), "bare", bare.Resident(), 0);
    Report("exec to first frame", "ms", "ours", ours.Painted(), "text", text.Painted(), 0);
    Report("idle RSS", "MiB", "ours", ours.Resident(), "text", text.Resident(), 0);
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
    std::string text = KADROLET_TEXT_WINDOW;
    std::string stock = KADROLET_STOCK_WINDOW;
    std::string display;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs") {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--program") {
            program = argv[i + 1];
        } else if (option == "--stock") {
            stock = argv[i + 1];
        } else if (option == "--bare") {
            bare = argv[i + 1];
        } else if (option == "--text") {
            text = argv[i + 1];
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

        std::printf("program %s\nstock   %s\nbare    %s\ntext    %s\n"
                    "display %s (Xvfb, no window manager), QT_QPA_PLATFORM=xcb\n\n",
                    program.c_str(), stock.c_str(), bare.c_str(), text.c_str(), display.c_str());
        const Programs programs{program, stock, bare, text};

        Pipe address;
        Child bus({"dbus-daemon", "--session", "--nofork", "--print-address=3"}, base,
                  address.fds[1]);
        address.CloseWriteEnd();
        const std::string busAddress = ReadLine(address.fds[0]);
        if (busAddress.empty()) {
            throw std::runtime_error("dbus-daemon did not start");
        }
        Measure(watch, "With a session bus (accessibility bus on demand)", programs,
                ChildEnvironment(display, busAddress, runtimeDir), runs);
        bus.Stop();
        std::printf("\n");
        Measure(watch, "Without a session bus (accessibility bus off)", programs,
                ChildEnvironment(display, "", runtimeDir), runs);
        std::printf("\n%s\n", failures == 0 ? "all targets met" : "some targets missed");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "startup_bench: %s\n", e.what());
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
