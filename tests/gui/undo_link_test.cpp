// The window's Undo link: shown after a conversion or a put that changed
// files, it puts them back, reports it file by file, and undoes its own undo.
#include "undo_link.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "files/kept_copies.h"
#include "game/system_places.h"
#include "game_link.h"
#include "gui_test_util.h"
#include "hud_picture.h"
#include "keyboard_link.h"
#include "oknoglowne.h"

namespace {

namespace fs = std::filesystem;
using guitest::Click;
using guitest::ScratchDir;
using guitest::ScriptedPicker;

// Says yes to replacing the player's files that hide ours.
class ReplacingGameDialogs : public GameDialogs {
public:
    // Always chooses the first installation found and returns true, so the put goes ahead.
    bool ChooseInstallation(wxWindow*, const std::vector<wxString>&, int& chosen) override {
        chosen = 0;
        return true;
    }
    // Always answers Replace, so a put moves aside the player's file that hides ours.
    // AfterAPutTheFilesItReplacedInCpmaComeBack depends on this.
    ReplaceAnswer ConfirmReplaceShadowing(wxWindow*, const std::vector<wxString>&) override {
        return ReplaceAnswer::kReplace;
    }
};

// Each test gets a scratch home holding .q3a/osp and a main window wired to a scripted file picker
// and to these dialogs.
class UndoLinkTest : public testing::Test {
protected:
    // The scripted picker answers each Browse with the front of answers_ and records what it was
    // asked in log_.
    void SetUp() override {
        fs::create_directories(q3a_ / "osp");
        window_ = new _OknoGlowne(kMainWindowTitle, converter_);
        window_->SetFilePicker(std::make_unique<ScriptedPicker>(&log_, &answers_));
        window_->SetGameDialogs(std::make_unique<ReplacingGameDialogs>());
    }
    // The window is destroyed later, from the event loop, so events are processed here to finish
    // that before the scratch folder goes away.
    void TearDown() override {
        window_->Destroy();
        guitest::ProcessEvents();
    }

    // The answer must be queued before the Browse click, which consumes it. Convert then runs on
    // the picked source.
    void Convert(const std::string& source = "seta cg_drawfps \"1\"\n") {
        guitest::WriteFile((q3a_ / "osp" / "my.cfg").string(), source);
        answers_.push_back(wxString::FromUTF8((q3a_ / "osp" / "my.cfg").string()));
        Click(window_, ID_BROWSE_SOURCE);
        Click(window_, ID_CONVERT);
    }
    // Returns null when the id is missing or is not a KeyboardLink. The first test asserts
    // non-null before using it.
    KeyboardLink* Link(int id) const {
        return dynamic_cast<KeyboardLink*>(window_->FindWindow(id));
    }
    // The report's text without the line breaks the pane wraps it at.
    std::string Report() const {
        // The pane wraps at its own width, so newlines are removed to let whole sentences be
        // searched for.
        std::string text = window_->logText->GetValue().utf8_string();
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        return text;
    }

    ScratchDir dir_;
    // Members are initialized in declaration order: dir_ before q3a_ and osp_, which are built
    // from its path, and converter_ before window_, which is given it in SetUp.
    fs::path q3a_ = dir_.path() / ".q3a";
    fs::path osp_ = q3a_ / "osp";
    CKonwerter converter_;
    _OknoGlowne* window_ = nullptr;
    ScriptedPicker::Log log_;
    std::deque<wxString> answers_;
};

TEST_F(UndoLinkTest, UndoesTheConversionReportsItAndUndoesItsOwnUndo) {
    ASSERT_NE(Link(kUndoId), nullptr);
    EXPECT_FALSE(Link(kUndoId)->IsShown());
    Convert();
    ASSERT_TRUE(Link(kUndoId)->IsShown());
    // Beside the buttons, clear of them and of the report.
    const wxRect link = Link(kUndoId)->GetRect();
    // The link must overlap neither the three buttons nor the report pane.
    for (const int id : {static_cast<int>(ID_CONVERT), static_cast<int>(ID_ADVANCED),
                         static_cast<int>(ID_ABOUT)}) {
        EXPECT_FALSE(link.Intersects(window_->FindWindow(id)->GetRect())) << id;
    }
    EXPECT_FALSE(link.Intersects(window_->logText->GetRect()));

    // The first Follow removes the converted file, the HUD file and the hud folder the conversion
    // made.
    Link(kUndoId)->Follow();
    EXPECT_FALSE(fs::exists(osp_ / "my_cpma.cfg"));
    EXPECT_FALSE(fs::exists(osp_ / "hud"));
    const std::string undone = Report();
    for (const std::string& line : std::vector<std::string>{
             "Undone!",
             "The files in " + osp_.string() + " are as they were before the last conversion:",
             "- hud/my_hud.cfg is removed", "- my_cpma.cfg is removed",
             "- the empty folder " + (osp_ / "hud").string() + " is removed",
             "Undo again to return to the files as they were before this undo."}) {
        EXPECT_NE(undone.find(line), std::string::npos) << line << " in: " << undone;
    }
    // The report no longer speaks of the conversion's files.
    EXPECT_FALSE(Link(kShowHudId)->IsShown());
    // The Undo link stays shown after an undo, so the undo itself can be undone.
    ASSERT_TRUE(Link(kUndoId)->IsShown());

    // The second Follow undoes the undo, bringing back both files the conversion wrote.
    Link(kUndoId)->Follow();
    EXPECT_TRUE(fs::exists(osp_ / "my_cpma.cfg"));
    EXPECT_TRUE(fs::exists(osp_ / "hud" / "my_hud.cfg"));
    EXPECT_NE(Report().find("before the last undo:"), std::string::npos) << Report();
}

TEST_F(UndoLinkTest, NothingToUndoIsSaidAndTheLinkGoes) {
    Convert();
    // Without the written record there is nothing to undo, so Follow only reports and hides the
    // link.
    fs::remove(osp_ / std::string(kWrittenRecordName));
    Link(kUndoId)->Follow();
    EXPECT_NE(Report().find("Nothing to undo in \"" + osp_.string() +
                            "\": no conversion is recorded there. Nothing was changed."),
              std::string::npos)
        << Report();
    EXPECT_TRUE(fs::exists(osp_ / "my_cpma.cfg"));
    EXPECT_FALSE(Link(kUndoId)->IsShown());
    // The same again writes the very same bytes: nothing changed, no link.
    Convert();
    EXPECT_FALSE(Link(kUndoId)->IsShown());
    Convert("seta cg_drawfps \"0\"\n");
    EXPECT_TRUE(Link(kUndoId)->IsShown());
    // Another source picked: the links that spoke of the report go.
    answers_.push_back(wxString::FromUTF8((osp_ / "my.cfg").string()));
    // Picking a source again hides the link that spoke of the last report.
    Click(window_, ID_BROWSE_SOURCE);
    EXPECT_FALSE(Link(kUndoId)->IsShown());
}

TEST_F(UndoLinkTest, AfterAPutTheFilesItReplacedInCpmaComeBack) {
    // Game folders are pointed into the scratch home, with the program and working folders
    // cleared, so the put finds only this .q3a.
    FinderPlaces places = SystemFinderPlaces();
    places.home = dir_.path().string();
    places.dataHome = (dir_.path() / "data").string();
    places.programFolder.clear();
    places.workingFolder.clear();
    window_->SetGameFolders(places);
    // A player's HUD in cpma hides ours. The put replaces it, and Undo must return it and remove
    // the baseq3 copy.
    const fs::path planted = q3a_ / "cpma" / "hud" / "my_hud.cfg";
    fs::create_directories(planted.parent_path());
    guitest::WriteFile(planted.string(), "the player's HUD\n");
    Convert();
    Link(kPutIntoGameId)->Follow();
    ASSERT_FALSE(fs::exists(planted));
    ASSERT_TRUE(Link(kUndoId)->IsShown());

    Link(kUndoId)->Follow();
    EXPECT_EQ(guitest::ReadFile(planted), "the player's HUD\n");
    EXPECT_FALSE(fs::exists(q3a_ / "baseq3" / "my_cpma.cfg"));
    EXPECT_NE(Report().find("- " + planted.string() + " is back from my_hud.cfg."),
              std::string::npos)
        << Report();
}

}  // namespace
