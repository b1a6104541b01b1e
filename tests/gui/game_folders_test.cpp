// The window's side of finding the player's Quake III installations: the
// program's own places and the source dialog's folder.
#include "game/game_folders.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "gui_test_util.h"
#include "oknoglowne.h"
#include "program_places.h"

namespace {

using guitest::Click;
using guitest::ScratchDir;
using guitest::ScriptedPicker;

// The program's own places: a fake installation in a home folder of the test's own.
TEST(GameFoldersTest, ProgramFindsAnInstallationInTheHomeFolder) {
#ifdef __WXMSW__
    GTEST_SKIP() << "the home folder's ~/.q3a is not looked at on Windows";
#endif
    ScratchDir home;
    std::filesystem::create_directories(home.path() / ".q3a" / "osp");
    std::filesystem::create_directories(home.path() / ".q3a" / "baseq3");
    wxString before;
    const bool hadHome = wxGetEnv("HOME", &before);
    wxSetEnv("HOME", wxString::FromUTF8(home.path().string()));
    const std::string found = ConfigFolder(ProgramFinderPlaces());
    if (hadHome) wxSetEnv("HOME", before);
    EXPECT_EQ(found, (home.path() / ".q3a" / "osp").string());
}

// The source dialog opens in the folder found, searched for once; a pick's
// own folder comes before it, and the folder kept from an earlier run after it.
TEST(GameFoldersTest, SourceDialogOpensInTheFolderFoundSearchedForOnce) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "q3" / "osp");
    std::filesystem::create_directories(dir.path() / "kept");
    const std::string found = (dir.path() / "q3" / "osp").string();
    const std::string kept = (dir.path() / "kept").string();
    const struct {
        const char* what;
        std::string found;  // what the finder finds
        std::string kept;   // the folder kept in the settings
        std::string opens;  // where the dialogs open
    } cases[] = {
        {"found", found, kept, found},
        {"nothing found", "", kept, kept},
        {"nothing found or kept", "", "", wxGetCwd().utf8_string()},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        CKonwerter converter;
        auto* window = new _OknoGlowne(kMainWindowTitle, converter);
        ScriptedPicker::Log log;
        std::deque<wxString> answers;
        window->SetFilePicker(std::make_unique<ScriptedPicker>(&log, &answers));
        if (!row.kept.empty()) {
            guitest::WriteFile(dir.File("settings.conf"), "[Folders]\nSource=" + row.kept + "\n");
            window->SetSettingsStore(
                SettingsStore::InFile(wxString::FromUTF8(dir.File("settings.conf"))));
        }
        int searches = 0;
        window->SetConfigFolderFinder([&] {
            ++searches;
            return row.found;
        });
        Click(window, ID_BROWSE_SOURCE);
        EXPECT_EQ(log.folder.utf8_string(), row.opens);
        // The lower Browse first opens where the source dialog would.
        Click(window, ID_BROWSE_TARGET);
        EXPECT_EQ(log.folder.utf8_string(), row.opens);
        Click(window, ID_BROWSE_SOURCE);
        EXPECT_EQ(searches, 1);

        answers.push_back(wxString::FromUTF8(dir.File("my.cfg")));
        Click(window, ID_BROWSE_SOURCE);
        Click(window, ID_BROWSE_SOURCE);
        EXPECT_EQ(log.folder.utf8_string(), dir.path().string());
        window->Destroy();
        guitest::ProcessEvents();
    }
}

}  // namespace
