// The window's settings in their store: read back as written, and the
// defaults, without a word to the player, from a store that is missing or broken.
#include "settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui_test_util.h"

namespace {

using guitest::LogCapture;
using guitest::ScratchDir;
using guitest::WriteFile;

Settings WithLimit(std::uintmax_t limit, const std::string& folder = "") {
    Settings settings;
    settings.conversion.execLimit = limit;
    settings.sourceFolder = folder;
    return settings;
}

TEST(SettingsStoreTest, DefaultsAreTheQuake3BufferAndNoFolder) {
    const Settings defaults;
    EXPECT_EQ(defaults.conversion.execLimit, 16384u);
    EXPECT_EQ(defaults.sourceFolder, "");
    EXPECT_TRUE(defaults.conversion.keepCopies);
}

TEST(SettingsStoreTest, MissingStoreGivesTheDefaultsAndIsNotMadeByReading) {
    ScratchDir dir;
    const std::string path = dir.File("config/vantorix/vantorix.conf");
    LogCapture log;
    EXPECT_EQ(SettingsStore::InFile(wxString::FromUTF8(path))->Read(), Settings());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "config"));
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
}

TEST(SettingsStoreTest, WrittenSettingsAreReadBackByTheNextRun) {
    const Settings cases[] = {
        WithLimit(16384),
        WithLimit(131072, "/home/player/.q3a/osp"),
        WithLimit(0, "/home/player/q3/osp"),
        // Characters a store file quotes or escapes, or would expand.
        WithLimit(131072, " /games/$HOME/Quake \"3\"\\osp#1;x=y "),
        WithLimit(16384, "/home/Łukasz/gry/mój quake"),
        [] {
            Settings noCopies = WithLimit(16384);
            noCopies.conversion.keepCopies = false;
            return noCopies;
        }(),
    };
    for (const Settings& settings : cases) {
        SCOPED_TRACE(testing::Message()
                     << settings.conversion.execLimit << " " << settings.sourceFolder);
        ScratchDir dir;
        // The folders of the store are made as it is written.
        const wxString path = wxString::FromUTF8(dir.File("config/vantorix/vantorix.conf"));
        LogCapture log;
        SettingsStore::InFile(path)->Write(settings);
        EXPECT_EQ(SettingsStore::InFile(path)->Read(), settings);
        EXPECT_TRUE(log.messages.empty()) << log.messages.front();
    }
}

// Whatever the file holds, the settings are those it holds readably and the
// defaults of the rest, and nothing is said about it.
TEST(SettingsStoreTest, BrokenStoreGivesTheDefaultsOfWhatItLacksWithoutAWord) {
    constexpr char kBinary[] =
        "\x7f"
        "ELF\x02\x01\x01\0\0\xff\xfe[=]\n\0\0";
    const struct {
        const char* what;
        std::string text;
        Settings expected;
    } cases[] = {
        {"empty", "", Settings()},
        {"binary", std::string(kBinary, sizeof kBinary - 1), Settings()},
        {"no equals signs", "[Conversion]\nExecLimit\nrubbish\n", Settings()},
        {"unclosed group", "[Conversion\nExecLimit=131072\n", Settings()},
        {"a word for the limit", "[Conversion]\nExecLimit=ioquake3\n", Settings()},
        {"a limit of no game", "[Conversion]\nExecLimit=65536\n", Settings()},
        {"a negative limit", "[Conversion]\nExecLimit=-1\n", Settings()},
        {"a limit past any number", "[Conversion]\nExecLimit=99999999999999999999999\n",
         Settings()},
        {"a limit with text after it", "[Conversion]\nExecLimit=131072kB\n", Settings()},
        {"the limit of a game", "[Conversion]\nExecLimit=131072\n", WithLimit(131072)},
        {"the limit twice", "[Conversion]\nExecLimit=0\nExecLimit=0\n", WithLimit(0)},
        {"the limit in another group", "[Folders]\nExecLimit=131072\n", Settings()},
        {"a good value after a bad line", "]]\n[Folders]\n=\nSource=/q3/osp\n",
         WithLimit(16384, "/q3/osp")},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ScratchDir dir;
        const std::string path = dir.File("vantorix.conf");
        ASSERT_TRUE(WriteFile(path, row.text));
        LogCapture log;
        EXPECT_EQ(SettingsStore::InFile(wxString::FromUTF8(path))->Read(), row.expected);
        EXPECT_TRUE(log.messages.empty()) << log.messages.front();
    }
}

// A damaged file's lines of its own are gone after the next save: the file
// is written afresh, as a store that was empty is.
TEST(SettingsStoreTest, DamagedStoreIsWrittenAfreshAtTheNextSave) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"rubbish lines", "rubbish\n\x01\x02\n[Conversion\n"},
        {"a group and keys of no setting", "[Junk]\nfoo=bar\n[Conversion]\nOther=1\n"},
        {"a bad value", "[Conversion]\nExecLimit=ioquake3\n"},
    };
    const Settings settings = WithLimit(131072, "/q3/osp");
    ScratchDir fresh;
    const std::string expectedPath = fresh.File("vantorix.conf");
    SettingsStore::InFile(wxString::FromUTF8(expectedPath))->Write(settings);
    const std::string expected = guitest::ReadFile(expectedPath);
    ASSERT_FALSE(expected.empty());
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ScratchDir dir;
        const std::string path = dir.File("vantorix.conf");
        ASSERT_TRUE(WriteFile(path, row.text));
        std::unique_ptr<SettingsStore> store = SettingsStore::InFile(wxString::FromUTF8(path));
        store->Read();
        store->Write(settings);
        EXPECT_EQ(guitest::ReadFile(path), expected);
        EXPECT_EQ(store->Read(), settings);
    }
}

// A store that cannot be written keeps nothing and says nothing: the
// settings last only as long as the run.
TEST(SettingsStoreTest, StoreThatCannotBeWrittenIsLeftWithoutAWord) {
    ScratchDir dir;
    // The store's folder would have to be made where a file is.
    ASSERT_TRUE(WriteFile(dir.File("config"), "not a folder\n"));
    const wxString path = wxString::FromUTF8(dir.File("config/vantorix/vantorix.conf"));
    LogCapture log;
    {
        auto store = SettingsStore::InFile(path);
        store->Write(WithLimit(0, "/q3"));
    }
    EXPECT_EQ(SettingsStore::InFile(path)->Read(), Settings());
    EXPECT_EQ(guitest::ReadFile(dir.File("config")), "not a folder\n");
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
}

}  // namespace
