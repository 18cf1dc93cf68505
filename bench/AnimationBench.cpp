// File size and saving time of the animation writers, beside the tools a
// user would otherwise reach for, on the same frames in the same run:
//   GIF   against gifsicle -O3 of ImageMagick's GIF (stored beside the frames)
//   WebP  against img2webp -lossless
//
//   animation_bench [--fixtures=DIR] [benchmark flags]
//
// Prints each frame set's sizes and size ratios (targets: GIF ≤ 1.05,
// WebP ≤ 1.1 on the sets of drawings, reported only for photographs), then
// the time to save each set as a ratio to running the tool on it, and a
// PASS/FAIL line per size target. Files go to /dev/shm where there is one,
// so that the disk's speed is in neither figure.

#include "platform/animation/AnimationWriter.h"
#include "platform/graphics/BmpReader.h"
#include "tests/support/PpmWriter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One picture sequence in the forms its users need: frames for the program's writers, ppmFrames
// for img2webp and imageMagickGif for gifsicle. frames and ppmFrames run in step, so entry k of
// both is the same picture.
struct FrameSet {
    std::string name;
    bool sizeTarget; // the size ratios are held to their targets
    std::vector<TBitmap> frames;
    fs::path imageMagickGif;
    std::vector<fs::path> ppmFrames; // img2webp's input
};

// Goes to SaveAnimation and to img2webp alike. gifsicle isn't given it and works from the stored
// GIF as it is.
constexpr int IntervalMs = 100;

// The process id in the name keeps two runs at the same time out of each other's files. main
// removes the folder at the end.
fs::path WorkFolder() {
    const fs::path shm = "/dev/shm";
    const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
    fs::path folder = base / ("kadrolet-animation-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// Reads frame0.bmp, frame1.bmp and so on until a number is missing, so the numbering must have no
// gaps: with frames 0, 1 and 3 present, only 0 and 1 are loaded. A set whose folder is absent
// comes back with no frames.
FrameSet LoadSet(const fs::path& fixtures, const fs::path& work, const std::string& name,
                 bool sizeTarget) {
    FrameSet set{name, sizeTarget, {}, fixtures / (name + "-im.gif"), {}};
    for (int k = 0; fs::exists(fixtures / name / ("frame" + std::to_string(k) + ".bmp")); ++k) {
        set.frames.push_back(
            LoadBmpFile((fixtures / name / ("frame" + std::to_string(k) + ".bmp")).string()));
        // The PPM copies are written here, before anything is timed, so converting them is not
        // charged to img2webp.
        set.ppmFrames.push_back(work / (name + std::to_string(k) + ".ppm"));
        WritePpm(set.frames.back(), set.ppmFrames.back().string());
    }
    return set;
}

// Runs a shell command and ends the whole benchmark with 2 if it fails, which keeps a tool that
// could not run apart from the 1 that main returns for a missed size target.
void Run(const std::string& command) {
    const int status = std::system(command.c_str());
    // The order of the tests matters: -1 means no shell was started, and the exit status can be
    // read only once WIFEXITED holds. A tool that isn't installed makes the shell exit with 127,
    // so it is caught here too.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(2);
    }
}

// Commands pass through the shell, so the quotes keep a path with spaces in it a single argument.
std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// gifsicle starts from the ready-made GIF, not from the frames. Its messages are dropped, so Run
// learns of trouble from the exit status alone.
std::string GifsicleCommand(const FrameSet& set, const fs::path& out) {
    return "gifsicle -O3 " + Quoted(set.imageMagickGif) + " -o " + Quoted(out) + " 2>/dev/null";
}

// The frames are listed in playing order, and -d stands before them because it sets the duration
// of the images that follow it.
std::string Img2webpCommand(const FrameSet& set, const fs::path& out) {
    std::string command = "img2webp -loop 0 -lossless -d " + std::to_string(IntervalMs);
    for (const fs::path& frame : set.ppmFrames) {
        command += " " + Quoted(frame);
    }
    return command + " -o " + Quoted(out) + " >/dev/null 2>&1";
}

// Mean wall time per iteration of each benchmark, by name. Every benchmark
// runs on real time: a tool's run costs this process hardly any CPU time.
class Collector : public benchmark::ConsoleReporter {
public:
    // The library hands finished runs over here. Inside this class Run is the library's record of
    // a run, not the function above that starts a command.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates, such as the mean or median of repetitions, are skipped, and so are runs
            // without iterations, which would divide by zero. The accumulated time is a total: 2 s
            // over 50 iterations is stored as 0.04.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                seconds[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        // The base class still prints its usual table.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv) {
    fs::path fixtures = KADROLET_ANIMATION_BENCH_FIXTURES;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // rfind with position 0 matches at the start of the argument only. The prefix is 11
        // characters long, so --fixtures=/a leaves /a.
        if (arg.rfind("--fixtures=", 0) == 0) {
            fixtures = arg.substr(11);
        } else {
            args.push_back(argv[i]);
        }
    }
    int benchArgc = static_cast<int>(args.size());
    // Takes the flags it knows out of args and lowers benchArgc to match. It comes after the loop
    // above, so it never sees --fixtures.
    benchmark::Initialize(&benchArgc, args.data());

    const fs::path work = WorkFolder();
    std::vector<FrameSet> sets;
    for (const auto& [name, target] : {std::pair{"drawings", true}, std::pair{"sprites", true},
                                       std::pair{"slides", true}, std::pair{"photos", false}}) {
        // The benchmarks registered below keep references to the elements of this vector, so it
        // must not grow or be reordered once they are registered.
        sets.push_back(LoadSet(fixtures, work, name, target));
    }

    // Sizes, once each.
    bool allMet = true;
    std::printf("%-9s %6s %9s %9s %7s %10s %9s %7s\n", "set", "frames", "our_gif", "gifsicle",
                "ratio", "our_webp", "img2webp", "ratio");
    for (const FrameSet& set : sets) {
        const fs::path gif = work / (set.name + ".gif");
        const fs::path webp = work / (set.name + ".webp");
        const fs::path theirGif = work / (set.name + "-gifsicle.gif");
        const fs::path theirWebp = work / (set.name + "-img2webp.webp");
        SaveAnimation(gif.string(), AnimationFormat::Gif, set.frames, IntervalMs);
        SaveAnimation(webp.string(), AnimationFormat::Webp, set.frames, IntervalMs);
        Run(GifsicleCommand(set, theirGif));
        Run(Img2webpCommand(set, theirWebp));
        const double gifRatio =
            static_cast<double>(fs::file_size(gif)) / static_cast<double>(fs::file_size(theirGif));
        const double webpRatio = static_cast<double>(fs::file_size(webp)) /
                                 static_cast<double>(fs::file_size(theirWebp));
        std::printf("%-9s %6zu %9ju %9ju %7.3f %10ju %9ju %7.3f\n", set.name.c_str(),
                    set.frames.size(), static_cast<std::uintmax_t>(fs::file_size(gif)),
                    static_cast<std::uintmax_t>(fs::file_size(theirGif)), gifRatio,
                    static_cast<std::uintmax_t>(fs::file_size(webp)),
                    static_cast<std::uintmax_t>(fs::file_size(theirWebp)), webpRatio);
        if (set.sizeTarget) {
            // One miss keeps allMet false for all later sets. A GIF of 104 kB against gifsicle's
            // 100 kB gives 1.04 and passes, while 106 kB gives 1.06 and fails.
            allMet = allMet && gifRatio <= 1.05 && webpRatio <= 1.1;
        }
    }

    // Times: saving each set against running the tool on it.
    for (const FrameSet& set : sets) {
        // Every set writes to the same few names, such as timed.gif and timed-gifsicle.gif, each
        // pass overwriting the last. The files compared for size above are left alone.
        const fs::path out = work / "timed";
        // Registering runs nothing yet. out is local to this pass of the loop and is therefore
        // captured by value, while set lives on in sets.
        benchmark::RegisterBenchmark(("save_gif/" + set.name).c_str(), [&set, out](benchmark::State&
                                                                                       state) {
            for (auto _ : state) {
                SaveAnimation(out.string() + ".gif", AnimationFormat::Gif, set.frames, IntervalMs);
            }
        })->UseRealTime();
        benchmark::RegisterBenchmark(("gifsicle/" + set.name).c_str(), [&set, out](benchmark::State&
                                                                                       state) {
            // Built outside the timed loop, so that only running the command is measured.
            const std::string command = GifsicleCommand(set, out.string() + "-gifsicle.gif");
            for (auto _ : state) {
                // This time includes starting a shell and the tool and reading its input files,
                // whereas SaveAnimation gets frames already in memory.
                Run(command);
            }
        })->UseRealTime();
        benchmark::RegisterBenchmark(("save_webp/" + set.name).c_str(),
                                     [&set, out](benchmark::State& state) {
                                         for (auto _ : state) {
                                             SaveAnimation(out.string() + ".webp",
                                                           AnimationFormat::Webp, set.frames,
                                                           IntervalMs);
                                         }
                                     })
            ->UseRealTime();
        benchmark::RegisterBenchmark(("img2webp/" + set.name).c_str(), [&set, out](benchmark::State&
                                                                                       state) {
            const std::string command = Img2webpCommand(set, out.string() + "-img2webp.webp");
            for (auto _ : state) {
                Run(command);
            }
        })->UseRealTime();
    }
    Collector collector;
    // Runs the registered benchmarks and fills collector.seconds, so the table below must come
    // after it.
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\n%-9s %12s %12s %10s %12s %12s %10s\n", "set", "save_gif_ms", "gifsicle_ms",
                "ratio", "save_webp_ms", "img2webp_ms", "ratio");
    for (const FrameSet& set : sets) {
        auto ms = [&](const std::string& name) {
            const auto it = collector.seconds.find(name + "/" + set.name);
            // A benchmark without a recorded time, for instance one left out by a filter flag,
            // counts as 0. The ratios below test for that before they divide.
            return it == collector.seconds.end() ? 0.0 : it->second * 1000;
        };
        const double gif = ms("save_gif");
        const double gifsicle = ms("gifsicle");
        const double webp = ms("save_webp");
        const double img2webp = ms("img2webp");
        // A ratio under 1 means the program's own writer was quicker: 20 ms against 40 ms prints
        // 0.500.
        std::printf("%-9s %12.3f %12.3f %10.3f %12.3f %12.3f %10.3f\n", set.name.c_str(), gif,
                    gifsicle, gifsicle > 0 ? gif / gifsicle : 0.0, webp, img2webp,
                    img2webp > 0 ? webp / img2webp : 0.0);
    }
    std::error_code ignored;
    // With an error code passed in, a failed clean-up throws nothing and leaves the exit code
    // alone.
    fs::remove_all(work, ignored);
    std::printf("\n%s\n", allMet ? "PASS: sizes within 1.05 × gifsicle -O3 and 1.1 × img2webp"
                                 : "FAIL: a size is over its target");
    // Only the sizes decide the exit code; the times are just reported.
    return allMet ? 0 : 1;
}
