#include "files/kept_copies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "report.h"
#include "test_util.h"

namespace {

using testing_util::ReadFile;
using testing_util::TempDir;
using testing_util::WriteFile;
namespace fs = std::filesystem;

// 2026-12-17 13:15:00 in the local time zone.
std::time_t SampleTime() {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 17;
    local.tm_hour = 13;
    local.tm_min = 15;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

TEST(CopyNameTest, SortsByTimeAndIsNeverAConfig) {
    const std::time_t when = SampleTime();
    EXPECT_EQ(CopyName("out.cfg", when), "out.cfg.20261217-131500.bak");
    EXPECT_EQ(CopyName("out.cfg", when, 2), "out.cfg.20261217-131500-2.bak");
    EXPECT_LT(CopyName("out.cfg", when), CopyName("out.cfg", when + 1));
}

TEST(KeepCopyTest, WritesTheBytesBesideTheFileAndNeverReplacesACopy) {
    TempDir dir;
    const fs::path file = dir.path() / "out.cfg";
    const std::time_t when = SampleTime();
    KeptCopy first;
    KeptCopy second;
    std::string error;
    ASSERT_TRUE(KeepCopy(file, "edited once", when, first, error)) << error;
    ASSERT_TRUE(KeepCopy(file, "edited twice", when, second, error)) << error;
    EXPECT_EQ(fs::path(first.copy).filename(), "out.cfg.20261217-131500.bak");
    EXPECT_EQ(fs::path(second.copy).filename(), "out.cfg.20261217-131500-2.bak");
    EXPECT_EQ(ReadFile(first.copy), "edited once");
    EXPECT_EQ(ReadFile(second.copy), "edited twice");
    EXPECT_EQ(first.file, file.u8string());
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 2u) << "no temporary file is left";
}

TEST(KeepCopyTest, FailsWithTheFileNamedWhereNoCopyCanBeWritten) {
    TempDir dir;
    const fs::path file = dir.path() / "gone" / "out.cfg";
    KeptCopy kept;
    std::string error;
    EXPECT_FALSE(KeepCopy(file, "bytes", SampleTime(), kept, error));
    EXPECT_NE(error.find("out.cfg"), std::string::npos) << error;
}

TEST(WrittenRecordTest, KnowsItsOwnFilesAcrossLoadsAndNotAnEditedOne) {
    TempDir dir;
    const fs::path config = dir.path() / "out.cfg";
    const fs::path hud = dir.path() / "hud" / "out_hud.cfg";
    fs::create_directories(hud.parent_path());
    WriteFile(config.u8string(), "ours");
    WriteFile(hud.u8string(), "hud");
    {
        WrittenRecord record;
        record.Load(dir.path());
        EXPECT_FALSE(record.Untouched("out.cfg", config)) << "an empty record knows no file";
        record.Note("out.cfg", config);
        record.Note("hud/out_hud.cfg", hud);
        ASSERT_TRUE(record.Save());
    }
    WrittenRecord record;
    record.Load(dir.path());
    EXPECT_TRUE(record.Untouched("out.cfg", config));
    EXPECT_TRUE(record.Untouched("hud/out_hud.cfg", hud));
    EXPECT_FALSE(record.Untouched("other.cfg", config)) << "known by its own name only";

    // An edit of the same size still changes the file's time.
    fs::last_write_time(config, fs::last_write_time(config) + std::chrono::seconds(1));
    EXPECT_FALSE(record.Untouched("out.cfg", config));
    WriteFile(config.u8string(), "edited by hand");
    EXPECT_FALSE(record.Untouched("out.cfg", config));
    record.Forget("hud/out_hud.cfg");
    EXPECT_FALSE(record.Untouched("hud/out_hud.cfg", hud));
}

TEST(WrittenRecordTest, ABrokenRecordKnowsNothing) {
    TempDir dir;
    const fs::path file = dir.path() / "z";
    WriteFile(file.u8string(), "");
    WriteFile(dir / std::string(kWrittenRecordName), "nonsense\n\x01\x02 zz 1\n0 x z\n0\n");
    WrittenRecord record;
    record.Load(dir.path());
    EXPECT_FALSE(record.Untouched("z", file));
    EXPECT_FALSE(record.Untouched("x z", file));
}

#ifndef _WIN32
TEST(ReadOnlyTest, AFileItsOwnerMayNotWriteIsReadOnly) {
    TempDir dir;
    const fs::path file = dir.path() / "a.cfg";
    WriteFile(file.u8string(), "x");
    EXPECT_FALSE(IsReadOnly(file));
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_TRUE(IsReadOnly(file)) << "whoever runs the program, root included";
    EXPECT_FALSE(IsReadOnly(dir.path() / "missing.cfg"));
}
#endif

}  // namespace

namespace {

// The copies of `name` that conversions kept in `folder`, oldest first.
std::vector<std::string> CopiesOf(const fs::path& folder, const std::string& name) {
    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string file = entry.path().filename().u8string();
        if (file.rfind(name + ".", 0) == 0 && file.size() > 4 &&
            file.compare(file.size() - 4, 4, ".bak") == 0) {
            copies.push_back(entry.path().u8string());
        }
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// A player's round of conversions, edits and conversions again, and what
// each step must keep.
TEST(KeptCopiesTest, APlayersEditsAreKeptAcrossConversions) {
    TempDir dir;
    const std::string source = dir / "osp.cfg";
    const std::string config = dir / "out.cfg";
    const std::string hud = dir / "hud/out_hud.cfg";
    WriteFile(source, "seta cg_drawfps 1\nseta ch_graphs 1\n");
    CKonwerter k;
    auto convert = [&](bool keepCopies = true) {
        k.SetPaths(source, config);
        ConversionOptions options;
        options.keepCopies = keepCopies;
        k.Parsuj(options);
        EXPECT_TRUE(k.result.Converted()) << k.result.error;
        return k.result.kept.size();
    };

    // A first conversion, then the same again: nothing to keep.
    EXPECT_EQ(convert(), 0u);
    EXPECT_EQ(convert(), 0u);
    EXPECT_TRUE(CopiesOf(dir.path(), "out.cfg").empty());

    // The record lost: the files hold the bytes that replace them, which
    // are compared, so nothing is kept either.
    fs::remove(dir.path() / std::string(kWrittenRecordName));
    EXPECT_EQ(convert(), 0u);
    EXPECT_TRUE(CopiesOf(dir.path() / "hud", "out_hud.cfg").empty());

    // Both files edited by hand: both kept, with the edits.
    const std::string editedConfig = ReadFile(config) + "seta my_own 1\n";
    const std::string editedHud = ReadFile(hud) + "# moved by hand\n";
    WriteFile(config, editedConfig);
    WriteFile(hud, editedHud);
    EXPECT_EQ(convert(), 2u);
    ASSERT_EQ(CopiesOf(dir.path(), "out.cfg").size(), 1u);
    ASSERT_EQ(CopiesOf(dir.path() / "hud", "out_hud.cfg").size(), 1u);
    EXPECT_EQ(ReadFile(CopiesOf(dir.path(), "out.cfg")[0]), editedConfig);
    EXPECT_EQ(ReadFile(CopiesOf(dir.path() / "hud", "out_hud.cfg")[0]), editedHud);
    EXPECT_EQ(fs::path(k.result.kept[0].file), fs::path(config));
    EXPECT_EQ(fs::path(k.result.kept[1].file), fs::path(hud));

    // A third time: the copies of the edits are still there, unchanged.
    EXPECT_EQ(convert(), 0u);
    EXPECT_EQ(ReadFile(CopiesOf(dir.path(), "out.cfg")[0]), editedConfig);
    EXPECT_EQ(ReadFile(CopiesOf(dir.path() / "hud", "out_hud.cfg")[0]), editedHud);

    // Another source: the files are ours, so no copy though they change.
    WriteFile(source, "seta cg_drawfps 0\n");
    EXPECT_EQ(convert(), 0u);

    // With copies turned off an edit is replaced without one.
    WriteFile(config, "edited again\n");
    EXPECT_EQ(convert(false), 0u);
    EXPECT_EQ(CopiesOf(dir.path(), "out.cfg").size(), 1u);
}

TEST(KeptCopiesTest, AFileTheProgramDidNotWriteIsKept) {
    TempDir dir;
    WriteFile(dir / "osp.cfg", "seta cg_drawfps 1\n");
    WriteFile(dir / "out.cfg", "// a config of the player's own\n");
    CKonwerter k;
    k.SetPaths(dir / "osp.cfg", dir / "out.cfg");
    k.Parsuj();
    ASSERT_TRUE(k.result.Converted()) << k.result.error;
    ASSERT_EQ(k.result.kept.size(), 1u);
    EXPECT_EQ(ReadFile(k.result.kept[0].copy), "// a config of the player's own\n");
    EXPECT_NE(
        PlainText(MakeReport(k.result)).find("Your earlier out.cfg is kept beside it as out.cfg."),
        std::string::npos);
}

TEST(KeptCopiesTest, AStalePartIsKeptOnlyWhenEdited) {
    TempDir dir;
    // A config of three parts, then one that fits one file.
    std::string big;
    for (int i = 0; i < 60; ++i) big += "// " + std::string(40, 'x') + "\n";
    WriteFile(dir / "osp.cfg", big);
    CKonwerter k;
    ConversionOptions options;
    options.execLimit = 1024;
    k.SetPaths(dir / "osp.cfg", dir / "out.cfg");
    k.Parsuj(options);
    ASSERT_GE(k.result.configParts.size(), 3u) << k.result.error;
    WriteFile(dir / "out_3.cfg", ReadFile(dir / "out_3.cfg") + "seta edited 1\n");

    WriteFile(dir / "osp.cfg", "seta cg_drawfps 1\n");
    k.Parsuj(options);
    ASSERT_TRUE(k.result.Converted()) << k.result.error;
    EXPECT_FALSE(fs::exists(dir.path() / "out_2.cfg"));
    EXPECT_FALSE(fs::exists(dir.path() / "out_3.cfg"));
    // Only the edited part, whose edit would be lost with it.
    ASSERT_EQ(k.result.kept.size(), 1u);
    EXPECT_EQ(fs::path(k.result.kept[0].file), fs::path(dir / "out_3.cfg"));
    EXPECT_NE(ReadFile(k.result.kept[0].copy).find("seta edited 1"), std::string::npos);
}

// Every file of a folder and its subfolders, with its size: what a refused
// conversion must leave as it found it.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> listing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string line = fs::relative(entry.path(), folder).generic_string();
        if (entry.is_regular_file()) line += " " + std::to_string(entry.file_size());
        listing.push_back(std::move(line));
    }
    std::sort(listing.begin(), listing.end());
    return listing;
}

// A read-only file stops the conversion before the first change on the disk:
// no hud folder made, no temporary file left, every file as it was.
TEST(KeptCopiesTest, AReadOnlyFileStopsTheConversionBeforeAnythingIsWritten) {
    std::string split;  // a config of three parts at an exec limit of 1024 bytes
    for (int i = 0; i < 60; ++i) split += "// " + std::string(40, 'x') + "\n";
    const struct {
        const char* what;
        const char* earlier;  // the source of an earlier conversion; null for none
        const char* locked;
        const char* label;
    } rows[] = {
        {"the config of an earlier conversion", "seta cg_drawfps 1\n", "out.cfg",
         "The destination config"},
        {"the HUD file of an earlier conversion", "seta cg_drawfps 1\n", "hud/out_hud.cfg",
         "The HUD file"},
        {"the player's own config, no hud folder yet", nullptr, "out.cfg",
         "The destination config"},
        {"a part of an earlier conversion no longer needed", split.c_str(), "out_2.cfg",
         "The old config part (no longer needed)"},
    };
    // With copies turned off too: a read-only file is the player's word,
    // not a question of copies.
    for (const bool keepCopies : {true, false}) {
        for (const auto& [what, earlier, locked, label] : rows) {
            SCOPED_TRACE(std::string(what) + (keepCopies ? "" : ", copies off"));
            TempDir dir;
            CKonwerter k;
            ConversionOptions options;
            options.execLimit = 1024;
            options.keepCopies = keepCopies;
            k.SetPaths(dir / "osp.cfg", dir / "out.cfg");
            if (earlier != nullptr) {
                WriteFile(dir / "osp.cfg", earlier);
                k.Parsuj(options);
                ASSERT_TRUE(k.result.Converted()) << k.result.error;
            } else {
                WriteFile(dir / "out.cfg", "// a config of the player's own\n");
            }
            WriteFile(dir / "osp.cfg", "seta cg_drawfps 0\n");
            fs::permissions(
                dir.path() / locked,
                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                fs::perm_options::remove);
            const std::vector<std::string> before = Listing(dir.path());
            const std::string config = ReadFile(dir / "out.cfg");
            const bool hadHud = fs::exists(dir.path() / "hud/out_hud.cfg");
            const std::string hud = hadHud ? ReadFile(dir / "hud/out_hud.cfg") : std::string();
            k.Parsuj(options);
            EXPECT_EQ(k.result.status, ConversionStatus::kFailed);
            // The path as the system writes it.
            const std::string shown = Utf8FromPath(PathFromUtf8(dir / locked).make_preferred());
            EXPECT_EQ(k.result.error, std::string(label) + " \"" + shown +
                                          "\" is read-only: make it writable or choose another "
                                          "destination.");
            // Checked by the mode bits: root may write anything.
            EXPECT_EQ(fs::status(dir.path() / locked).permissions() & fs::perms::owner_write,
                      fs::perms::none);
            EXPECT_EQ(Listing(dir.path()), before);
            EXPECT_EQ(ReadFile(dir / "out.cfg"), config);
            if (hadHud) {
                EXPECT_EQ(ReadFile(dir / "hud/out_hud.cfg"), hud);
            }
            fs::permissions(dir.path() / locked, fs::perms::owner_write, fs::perm_options::add);
        }
    }
}

}  // namespace
