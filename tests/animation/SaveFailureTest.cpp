// Whatever goes wrong, the user gets a message that names the file, and the
// folder holds what it held before: no partial file, no temporary one.
#include "SmallMount.h"
#include "TempFolder.h"
#include "TestFrames.h"
#include "platform/animation/AnimationWriter.h"
#include "platform/animation/WriteFault.h"
#include "platform/graphics/Exception.h"

#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The message SaveAnimation throws, or "" when it saves.
std::string SaveMessage(const std::string& path, AnimationFormat format,
                        const std::vector<TBitmap>& frames, int intervalMs) {
    try {
        SaveAnimation(path, format, frames, intervalMs);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "";
}

struct FailureCase {
    const char* name;
    std::string relativePath; // in a folder holding "old.gif" and "a-file"
    std::function<std::vector<TBitmap>()> frames;
    int intervalMs;
    int injectedError;       // 0: none
    std::size_t bytesBefore; // written before the injected error
    const char* message;     // the template the user reads
};

const FailureCase failureCases[] = {
    {"missing_folder", "missing/out.gif", [] { return MovingSquare(3); }, 100, 0, 0,
     "Cannot create file %s"},
    {"folder_is_a_file", "a-file/out.gif", [] { return MovingSquare(3); }, 100, 0, 0,
     "Cannot create file %s"},
    {"name_is_a_folder", "sub", [] { return MovingSquare(3); }, 100, 0, 0, "Cannot create file %s"},
    {"no_name", "sub/", [] { return MovingSquare(3); }, 100, 0, 0, "Cannot create file %s"},
    {"name_too_long", std::string(300, 'n') + ".gif", [] { return MovingSquare(3); }, 100, 0, 0,
     "Cannot create file %s"},
    // The name is refused before encoding: the frames would be refused too.
    {"name_too_long_told_first", std::string(256, 'n') + ".gif",
     [] { return std::vector<TBitmap>{TBitmap(65536, 1)}; }, 100, 0, 0, "Cannot create file %s"},
    {"full_disk_at_once", "new.gif", [] { return MovingSquare(3); }, 100, ENOSPC, 0,
     "Cannot write file %s"},
    {"full_disk_midway", "new.gif", [] { return Gradients(4); }, 100, ENOSPC, 100,
     "Cannot write file %s"},
    {"full_disk_over_old", "old.gif", [] { return MovingSquare(3); }, 100, ENOSPC, 10,
     "Cannot write file %s"},
    {"io_error_over_old", "old.gif", [] { return MovingSquare(3); }, 100, EIO, 0,
     "Cannot write file %s"},
    {"no_frames", "new.gif", [] { return std::vector<TBitmap>{}; }, 100, 0, 0,
     "Cannot encode file %s"},
    {"frames_differ_in_size", "new.gif",
     [] {
         auto frames = MovingSquare(2);
         frames.push_back(TBitmap(3, 3));
         return frames;
     },
     100, 0, 0, "Cannot encode file %s"},
    {"empty_frame", "old.gif", [] { return std::vector<TBitmap>(2); }, 100, 0, 0,
     "Cannot encode file %s"},
    // Too wide for either format: the encoder refuses it after the file was made.
    {"encoder_refuses", "old.gif", [] { return std::vector<TBitmap>{TBitmap(65536, 1)}; }, 100, 0,
     0, "Cannot encode file %s"},
    {"interval_too_short", "old.gif", [] { return MovingSquare(2); }, 4, 0, 0,
     "Cannot encode file %s"},
    {"interval_too_long", "old.gif", [] { return MovingSquare(2); }, 2001, 0, 0,
     "Cannot encode file %s"},
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveFailure : public testing::TestWithParam<std::tuple<FailureCase, AnimationFormat>> {};

TEST_P(SaveFailure, TellsTheFileAndLeavesTheFolderAsItWas) {
    const auto& [c, format] = GetParam();
    TempFolder folder;
    WriteText(folder / "old.gif", "the old file");
    WriteText(folder / "a-file", "");
    fs::create_directory(folder.Path() / "sub");
    const auto before = folder.Names();
    const std::string path = folder / c.relativePath;

    std::string message;
    {
        std::optional<WriteFault> fault;
        if (c.injectedError != 0) {
            fault.emplace(c.injectedError, c.bytesBefore);
        }
        message = SaveMessage(path, format, c.frames(), c.intervalMs);
    }
    EXPECT_EQ(message, FormatMessage(c.message, path));
    EXPECT_EQ(folder.Names(), before);
    EXPECT_EQ(ReadText(folder / "old.gif"), "the old file");
    EXPECT_TRUE(fs::is_empty(folder.Path() / "sub"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFailure,
                         testing::Combine(testing::ValuesIn(failureCases),
                                          testing::Values(AnimationFormat::Gif,
                                                          AnimationFormat::Webp)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) +
                                    (std::get<1>(param.param) == AnimationFormat::Gif ? "_gif"
                                                                                      : "_webp");
                         });

// A disk that really fills up: a 16 KiB tmpfs holds one small animation but
// not four frames of smooth colours next to it.
TEST(SaveFailureOnDisk, FullDiskLeavesTheOldFileAndNoOther) {
    TempFolder folder;
    SmallMount disk(folder.Path().string(), "size=16k");
    if (!disk.Mounted()) {
        GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    const std::string path = folder / "anim.gif";
    ASSERT_EQ(SaveMessage(path, AnimationFormat::Gif, MovingSquare(2), 100), "");
    const std::string old = ReadText(path);
    EXPECT_EQ(SaveMessage(path, AnimationFormat::Gif, Gradients(8), 100),
              FormatMessage("Cannot write file %s", path));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"anim.gif"});
    EXPECT_EQ(ReadText(path), old);
}

// A folder the user may not write to. Root writes to a folder without write
// permission, so as root the folder is a read-only tmpfs instead.
TEST(SaveFailureOnDisk, ReadOnlyFolderIsRefused) {
    TempFolder folder;
    const std::string inside = folder / "ro";
    fs::create_directory(inside);
    SmallMount disk(inside, "size=16k");
    if (disk.Mounted()) {
        ASSERT_TRUE(disk.MakeReadOnly());
    } else {
        fs::permissions(inside, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const std::string path = inside + "/anim.webp";
    EXPECT_EQ(SaveMessage(path, AnimationFormat::Webp, MovingSquare(2), 100),
              FormatMessage("Cannot create file %s", path));
    EXPECT_TRUE(fs::is_empty(inside));
    if (!disk.Mounted()) {
        fs::permissions(inside, fs::perms::owner_all);
    }
}

// Runs check in a forked child that has become the ordinary user 65534,
// owner of folder and of all it holds. The child's exit status is check's
// answer: 0 for true, 1 for false; 2 when the child could not become that
// user or reach the folder.
constexpr uid_t ordinaryUser = 65534;

int AsOrdinaryUser(const fs::path& folder, const std::function<bool()>& check) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (::lchown(entry.path().c_str(), ordinaryUser, ordinaryUser) != 0) {
            return 2;
        }
    }
    if (::chown(folder.c_str(), ordinaryUser, ordinaryUser) != 0) {
        return 2;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return 2;
    }
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 &&
                             ::setresgid(ordinaryUser, ordinaryUser, ordinaryUser) == 0 &&
                             ::setresuid(ordinaryUser, ordinaryUser, ordinaryUser) == 0 &&
                             ::access(folder.c_str(), W_OK | X_OK) == 0;
        ::_exit(!dropped ? 2 : check() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// A write-protected file is not replaced behind its protection. Root may
// write any file, so as root an ordinary user tries the save.
TEST(SaveFailureOnDisk, WriteProtectedFileIsKept) {
    TempFolder folder;
    const std::string path = folder / "old.gif";
    WriteText(path, "the old file");
    fs::permissions(path, fs::perms::owner_read);
    const auto refused = [&] {
        return SaveMessage(path, AnimationFormat::Gif, MovingSquare(2), 100) ==
               FormatMessage("Cannot create file %s", path);
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(refused());
    } else {
        const int answer = AsOrdinaryUser(folder.Path(), refused);
        if (answer == 2) {
            GTEST_SKIP() << "cannot save as an ordinary user here";
        }
        EXPECT_EQ(answer, 0) << "the save was not refused with the expected message";
    }
    EXPECT_EQ(ReadText(path), "the old file");
    EXPECT_EQ(folder.Names(), std::set<std::string>{"old.gif"});
}

// Replacing works through to the file: same permissions, a link stays a link.
TEST(SaveReplacing, KeepsPermissionsAndFollowsALink) {
    TempFolder folder;
    WriteText(folder / "real.gif", "old");
    fs::permissions(folder / "real.gif",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.gif", folder.Path() / "link.gif");
    ASSERT_EQ(SaveMessage(folder / "link.gif", AnimationFormat::Gif, MovingSquare(2), 100), "");
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.gif"));
    EXPECT_EQ(ReadText(folder / "real.gif").substr(0, 6), "GIF89a");
    EXPECT_EQ(fs::status(folder / "real.gif").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(folder.Names(), (std::set<std::string>{"link.gif", "real.gif"}));
}

// The longest name the folder takes is still saved under that name.
TEST(SaveReplacing, LongestNameIsSaved) {
    TempFolder folder;
    const std::string name = std::string(NAME_MAX - 4, 'n') + ".gif";
    ASSERT_EQ(SaveMessage(folder / name, AnimationFormat::Gif, MovingSquare(2), 100), "");
    EXPECT_EQ(folder.Names(), std::set<std::string>{name});
}

} // namespace
