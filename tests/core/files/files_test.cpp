#include "files/files.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#else
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/files_platform.h"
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
// A new file gets the mode any program's new file gets under the player's
// umask; a file replaced keeps its own mode, whatever the umask.
TEST(AtomicFileTest, NewFilesFollowTheUmaskReplacedFilesKeepTheirMode) {
    // The process's umask, put back however the test ends.
    struct UmaskKept {
        const mode_t saved = umask(0);
        ~UmaskKept() { umask(saved); }
    } keep;
    struct Row {
        const char* what;
        mode_t umask;
        fs::perms created;
    };
    const Row rows[] = {
        {"umask 022", 022, fs::perms(0644)},
        {"umask 027", 027, fs::perms(0640)},
        {"umask 077", 077, fs::perms(0600)},
        {"umask 002", 002, fs::perms(0664)},
    };
    const fs::perms kept[] = {fs::perms(0600), fs::perms(0604), fs::perms(0755), fs::perms(0666)};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        umask(row.umask);
        TempDir dir;
        AtomicFile created;
        ASSERT_TRUE(created.Open(dir / "new.cfg", "the file"));
        created.Write("new");
        ASSERT_TRUE(created.Commit());
        EXPECT_EQ(fs::status(dir / "new.cfg").permissions(), row.created);
        for (const fs::perms mode : kept) {
            const std::string path = dir / "old.cfg";
            WriteFile(path, "old");
            fs::permissions(path, mode);
            AtomicFile replaced;
            ASSERT_TRUE(replaced.Open(path, "the file"));
            replaced.Write("new");
            ASSERT_TRUE(replaced.Commit());
            EXPECT_EQ(fs::status(path).permissions(), mode) << std::oct << static_cast<int>(mode);
            EXPECT_EQ(ReadFile(path), "new");
        }
    }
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

// The bytes a source reader hands over, in reads of the given sizes.
std::string ReadAll(SourceReader& reader, const std::vector<size_t>& reads, size_t total) {
    std::string got;
    for (const size_t size : reads) {
        std::string piece(size, '\0');
        const size_t read = reader.Read(piece.data(), size);
        EXPECT_EQ(read, std::min(size, total - got.size())) << "fewer bytes before the end";
        got.append(piece, 0, read);
    }
    return got;
}

// A source file's first bytes, read to be looked at, come first and the rest
// of the file after them, however the reads fall across the two; a source in
// memory reads the same.
TEST(SourceReaderTest, FileAndMemoryHandOverEveryByteInOrder) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>('a' + i % 26);
    const struct {
        size_t peek;
        std::vector<size_t> reads;
    } rows[] = {
        {10, {4, 50, 2000}},           // across the end of the first bytes
        {10, {6, 4, 990, 5}},          // up to it, then to the end
        {0, {1000, 1}},                // nothing looked at
        {5000, {300, 300, 300, 300}},  // more asked for than the file has
        {1000, {2000}},                // the whole file looked at
    };
    TempDir dir;
    WriteFile(dir / "osp.cfg", bytes);
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "first " << row.peek << " bytes");
        UniqueFile file(OpenFile(PathFromUtf8(dir / "osp.cfg"), "rb"));
        ASSERT_NE(file, nullptr);
        std::setvbuf(file.get(), nullptr, _IONBF, 0);
        FileReader reader(std::move(file));
        EXPECT_EQ(reader.Peek(row.peek), std::string_view(bytes).substr(0, row.peek));
        EXPECT_EQ(ReadAll(reader, row.reads, bytes.size()), bytes);
        EXPECT_EQ(reader.error(), 0);
        BytesReader memory(bytes);
        EXPECT_EQ(ReadAll(memory, row.reads, bytes.size()), bytes);
    }
}

// A read that fails is reported, not taken for the end of the file. (Windows'
// C library reads a file opened only for writing as an empty one, so the
// failure cannot be made this way there.)
#ifndef _WIN32
TEST(SourceReaderTest, AFailedReadIsReported) {
    TempDir dir;
    FileReader reader(UniqueFile(OpenFile(PathFromUtf8(dir / "out.cfg"), "wb")));
    EXPECT_EQ(reader.Peek(10), "");
    EXPECT_NE(reader.error(), 0);
    char byte = 0;
    EXPECT_EQ(reader.Read(&byte, 1), 0u);
    EXPECT_NE(reader.error(), 0);
}
#endif

// An output in memory holds what a file would: line ends as on disk, its size
// counted in them, and what it holds read back.
TEST(StringOutputTest, HoldsTheBytesAFileWould) {
    StringOutput output;
    output.WriteText("a\nb\n");
    output.Write("c\n");
    const std::string expected = "a" + std::string(kLineEnd) + "b" + std::string(kLineEnd) + "c\n";
    EXPECT_EQ(output.text(), expected);
    EXPECT_EQ(output.size(), expected.size());
    EXPECT_TRUE(output.Finish());
    std::string back;
    EXPECT_TRUE(output.ReadBack(back));
    EXPECT_EQ(back, expected);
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
        {dir / "osp.cfg", dir / "new.cfg", false},
        {dir / "new.cfg", dir / "sub/../new.cfg", true},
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

// A destination refused under Program Files gets a hint of where to write
// instead: the player's own folders, or the same folder under VirtualStore.
TEST(ProgramFilesHintTest, NamesTheFolderAndWhereToWriteInstead) {
    const files_platform::ProtectedFolders folders = {
        {"C:\\Program Files", "C:\\Program Files (x86)\\"}, "C:\\Users\\me\\AppData\\Local"};
    const std::string store = "C:\\Users\\me\\AppData\\Local\\VirtualStore";
    const auto hint = [](const std::string& folder, const std::string& instead) {
        return "Windows lets only administrators write in \"" + folder +
               "\". Choose a destination in your own folders, or \"" + instead +
               "\", where Windows keeps the files an old game writes into its install folder.";
    };
    const struct {
        std::string path;
        std::string hint;
    } rows[] = {
        {"C:\\Program Files (x86)\\Quake III Arena\\baseq3\\autoexec_cpma.cfg",
         hint("C:\\Program Files (x86)", store + "\\Program Files (x86)\\Quake III Arena\\baseq3")},
        // Letter case and separators as a player or a program may spell them.
        {"c:/program files/Quake3/baseq3/hud/my_hud.cfg",
         hint("C:\\Program Files", store + "\\program files\\Quake3\\baseq3\\hud")},
        {"\\\\?\\C:\\Program Files\\my.cfg", hint("C:\\Program Files", store + "\\Program Files")},
        // Folders that only begin like one of them, and other folders.
        {"C:\\Program Files Extra\\baseq3\\my.cfg", ""},
        {"C:\\Program Files (x86)", ""},
        {"D:\\Games\\Quake III Arena\\baseq3\\my.cfg", ""},
        {"C:\\Users\\me\\Documents\\Program Files\\my.cfg", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ProgramFilesHint(row.path, folders), row.hint) << row.path;
    }
    // Without the user's folder, its variable stands in the text.
    EXPECT_EQ(ProgramFilesHint("C:\\Program Files\\q3\\my.cfg", {{"C:\\Program Files"}, ""}),
              hint("C:\\Program Files", "%LOCALAPPDATA%\\VirtualStore\\Program Files\\q3"));
    EXPECT_EQ(ProgramFilesHint("C:\\Program Files\\q3\\my.cfg", {}), "") << "no such folders";
    // A folder that is a whole drive.
    EXPECT_EQ(ProgramFilesHint("D:\\my.cfg", {{"D:\\"}, "L:"}), hint("D:", "L:\\VirtualStore"));
}

#ifdef _WIN32
// Through the file layer's own error path, in a folder the environment names
// as Program Files. Wine refuses no write there, so the destination is held
// open without sharing, which Windows refuses with the same "Permission denied".
TEST(ProgramFilesHintTest, RefusedDestinationUnderProgramFiles) {
    TempDir dir;
    const fs::path folder = dir.path() / "Program Files";
    fs::create_directories(folder / "q3");
    const std::string path = Utf8FromPath(folder / "q3" / "my.cfg");
    WriteFile(path, "old");
    const wchar_t* previous = _wgetenv(L"ProgramFiles");
    const std::wstring saved = previous == nullptr ? L"" : previous;
    _wputenv_s(L"ProgramFiles", folder.c_str());
    int held = -1;
    ASSERT_EQ(_wsopen_s(&held, PathFromUtf8(path).c_str(), _O_RDONLY, _SH_DENYRW, 0), 0);

    AtomicFile file;
    ASSERT_TRUE(file.Open(path, "the destination config")) << file.error();
    file.Write("new");
    EXPECT_FALSE(file.Commit());
    _close(held);
    _wputenv_s(L"ProgramFiles", saved.c_str());
    const std::string refused =
        "Cannot write the destination config \"" + path +
        "\": Permission denied. Windows lets only administrators write in \"" +
        Utf8FromPath(folder) + "\". Choose a destination in your own folders, or \"";
    EXPECT_EQ(file.error().substr(0, refused.size()), refused) << file.error();
    EXPECT_NE(file.error().find("\\VirtualStore\\"), std::string::npos) << file.error();
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(FilesIn(folder / "q3"), 1u) << "no temporary file is left";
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
