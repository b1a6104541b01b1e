#include "files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_util.h"

namespace {

using testing_util::ReadFile;
using testing_util::TempDir;
using testing_util::WriteFile;
namespace fs = std::filesystem;

#ifdef _WIN32
// Windows reports a path that goes on past a file as a path that is not there.
constexpr const char* kPathThroughAFile = "No such file or directory";
// Windows refuses to replace a directory with a file as it refuses access.
constexpr const char* kFileOverADirectory = "Permission denied";
#else
constexpr const char* kPathThroughAFile = "Not a directory";
constexpr const char* kFileOverADirectory = "Is a directory";
#endif

size_t FilesIn(const fs::path& directory) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory)) ++count;
    return count;
}

TEST(AtomicFileTest, ReplacesTheDestinationOnlyOnCommit) {
    TempDir dir;
    const std::string path = dir / "a.cfg";
    WriteFile(path, "old");
    AtomicFile file;
    ASSERT_TRUE(file.Open(path, "the file"));
    file.WriteText("new\ntext");
    EXPECT_EQ(ReadFile(path), "old");
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadFile(path), std::string("new") + std::string(kLineEnd) + "text");
    EXPECT_EQ(FilesIn(dir.path()), 1u) << "no temporary file is left";
}

TEST(AtomicFileTest, AbortLeavesTheDestinationAndNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir / "a.cfg";
    WriteFile(path, "old");
    {
        AtomicFile file;
        ASSERT_TRUE(file.Open(path, "the file"));
        file.Write("half");
    }
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST(AtomicFileTest, ErrorsNameTheFileAndTheReason) {
    TempDir dir;
    WriteFile(dir / "plain", "x");
    const struct {
        std::string path;
        std::string reason;
    } rows[] = {
        {dir / "missing/a.cfg", "No such file or directory"},
        {dir / "plain/a.cfg", kPathThroughAFile},
        {dir.path().string(), "Is a directory"},
    };
    for (const auto& row : rows) {
        AtomicFile file;
        EXPECT_FALSE(file.Open(row.path, "the destination config")) << row.path;
        EXPECT_EQ(file.error(),
                  "Cannot write the destination config \"" + row.path + "\": " + row.reason + ".");
    }
}

// The destination turns into a directory between Open and Commit: the rename
// fails, which is a failure of the file, and its temporary file goes.
TEST(AtomicFileTest, FailedRenameFailsAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir / "a.cfg";
    AtomicFile file;
    ASSERT_TRUE(file.Open(path, "the file"));
    file.Write("new");
    fs::create_directory(path);
    WriteFile(dir / "a.cfg/inside.cfg", "kept");
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.error(), "Cannot write the file \"" + path + "\": " + kFileOverADirectory + ".");
    EXPECT_EQ(FilesIn(dir.path()), 1u) << "only the directory is left";
    EXPECT_EQ(ReadFile(dir / "a.cfg/inside.cfg"), "kept");
}

#ifndef _WIN32
TEST(AtomicFileTest, KeepsTheModeOfTheFileItReplaces) {
    TempDir dir;
    const std::string path = dir / "a.cfg";
    WriteFile(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    AtomicFile file;
    ASSERT_TRUE(file.Open(path, "the file"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}
#endif

#ifndef _WIN32
TEST(AtomicFileTest, FollowsASymbolicLinkAndKeepsIt) {
    TempDir dir;
    WriteFile(dir / "real.cfg", "old");
    fs::create_symlink("real.cfg", dir / "link.cfg");
    AtomicFile file;
    ASSERT_TRUE(file.Open(dir / "link.cfg", "the HUD file"));
    file.Write("new");
    ASSERT_TRUE(file.Commit());
    EXPECT_TRUE(fs::is_symlink(dir / "link.cfg"));
    EXPECT_EQ(ReadFile(dir / "real.cfg"), "new");
}
#endif

TEST(AtomicFileTest, NameNearTheLengthLimit) {
    TempDir dir;
    const std::string path = dir / (std::string(250, 'n') + ".cfg");
    AtomicFile file;
    ASSERT_TRUE(file.Open(path, "the file")) << file.error();
    file.Write("x");
    ASSERT_TRUE(file.Commit()) << file.error();
    EXPECT_EQ(ReadFile(path), "x");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

// An existing file is the same file under every name that reaches it, a hard
// link included, whose path has nothing in common with the other's; a copy
// with the same bytes is another file.
TEST(SameFileTest, AnExistingFileUnderAnyName) {
    TempDir dir;
    WriteFile(dir / "osp.cfg", "x");
    WriteFile(dir / "copy.cfg", "x");
    fs::create_directory(dir.path() / "sub");
    fs::create_hard_link(dir.path() / "osp.cfg", dir.path() / "sub" / "hard.cfg");
    const struct {
        std::string a, b;
        bool same;
    } rows[] = {
        {dir / "osp.cfg", dir / "sub/hard.cfg", true},
        {dir / "sub/hard.cfg", dir / "osp.cfg", true},
        {dir / "osp.cfg", dir / "sub/../osp.cfg", true},
        {dir / "osp.cfg", dir / "copy.cfg", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SameFile(PathFromUtf8(row.a), PathFromUtf8(row.b)), row.same)
            << row.a << " and " << row.b;
    }
}

#ifdef _WIN32
// NTFS names are the same file whatever their letter case, and an existing
// file stays the same file under any name that reaches it.
TEST(SameFileTest, LetterCaseNamesTheSameFileOnWindows) {
    TempDir dir;
    WriteFile(dir / "osp.cfg", "x");
    const struct {
        std::string a, b;
        bool same;
    } rows[] = {
        {dir / "osp.cfg", dir / "OSP.CFG", true},   {dir / "osp.cfg", dir / "sub/../Osp.cfg", true},
        {dir / "new.cfg", dir / "NEW.CFG", true},   {dir / "osp.cfg", dir / "osp_cpma.cfg", false},
        {dir / "new.cfg", dir / "new2.cfg", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SameFile(PathFromUtf8(row.a), PathFromUtf8(row.b)), row.same)
            << row.a << " and " << row.b;
    }
}
#endif

TEST(PathTest, Utf8PathsRoundTrip) {
    TempDir dir;
    const std::string path = dir / "zażółć gęślą.cfg";
    WriteFile(path, "x");
    EXPECT_EQ(Utf8FromPath(PathFromUtf8(path)), path);
    std::FILE* file = OpenFile(PathFromUtf8(path), "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

}  // namespace
