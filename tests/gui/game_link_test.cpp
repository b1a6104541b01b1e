// The window's Put into game link: shown when the game would not take the
// converted files, choosing among installations, and replacing the player's
// files of the same names when the player agrees.
#include "game_link.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "details_window.h"
#include "game/system_places.h"
#include "gui_test_util.h"
#include "hud_picture.h"
#include "keyboard_link.h"
#include "oknoglowne.h"

namespace {

namespace fs = std::filesystem;
using guitest::Click;
using guitest::ScratchDir;
using guitest::ScriptedPicker;

// Answers the put's dialogs instead of a person, and notes what it was asked.
class ScriptedGameDialogs : public GameDialogs {
public:
    int choice = 0;  // the installation chosen; -1 cancels
    // The answer to replacing the files that hide ours.
    ReplaceAnswer replace = ReplaceAnswer::kReplace;
    std::vector<wxString> choices;  // what the choice offered
    std::vector<wxString> asked;    // the files the question named

    bool ChooseInstallation(wxWindow*, const std::vector<wxString>& offered, int& chosen) override {
        choices = offered;
        chosen = choice;
        return choice >= 0;
    }
    ReplaceAnswer ConfirmReplaceShadowing(wxWindow*, const std::vector<wxString>& files) override {
        asked = files;
        return replace;
    }
};

// Every file and folder under `folder`, links as links, each file with its
// text: what a put that writes nothing leaves as it was.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> listing;
    std::error_code ec;
    // Links are not followed, and a link round to itself is listed as one.
    for (fs::recursive_directory_iterator entry(folder, ec), end; !ec && entry != end;
         entry.increment(ec)) {
        std::string line = entry->path().lexically_relative(folder).generic_string();
        const fs::file_status status = fs::symlink_status(entry->path(), ec);
        if (fs::is_symlink(status)) {
            line += " -> " + fs::read_symlink(entry->path(), ec).generic_string();
        } else if (fs::is_regular_file(status)) {
            line += ": " + guitest::ReadFile(entry->path().string());
        }
        listing.push_back(std::move(line));
    }
    if (ec) listing.push_back("cannot be listed: " + ec.message());
    std::sort(listing.begin(), listing.end());
    return listing;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class PutIntoGameTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(q3a_ / "osp");
        fs::create_directories(q3a_ / "cpma" / "hud");
        window_ = new _OknoGlowne(kMainWindowTitle, converter_);
        window_->SetFilePicker(std::make_unique<ScriptedPicker>(&log_, &answers_));
        auto dialogs = std::make_unique<ScriptedGameDialogs>();
        dialogs_ = dialogs.get();
        window_->SetGameDialogs(std::move(dialogs));
    }
    void TearDown() override {
        window_->Destroy();
        guitest::ProcessEvents();
    }

    // The system's places, with a home folder and a Steam library of the test's own.
    FinderPlaces Places() const {
        FinderPlaces places = SystemFinderPlaces();
        places.home = dir_.path().string();
        places.dataHome = (dir_.path() / "data").string();
        places.programFolder.clear();
        places.workingFolder.clear();
        return places;
    }

    void Convert() {
        guitest::WriteFile((q3a_ / "osp" / "my.cfg").string(), "seta cg_drawfps \"1\"\n");
        answers_.push_back(wxString::FromUTF8((q3a_ / "osp" / "my.cfg").string()));
        Click(window_, ID_BROWSE_SOURCE);
        Click(window_, ID_CONVERT);
    }
    KeyboardLink* Link() const {
        return dynamic_cast<KeyboardLink*>(window_->FindWindow(kPutIntoGameId));
    }
    // The report's text without the line breaks the pane wraps it at.
    std::string Report() const {
        std::string text = window_->logText->GetValue().utf8_string();
        text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
        return text;
    }

    ScratchDir dir_;
    fs::path q3a_ = dir_.path() / ".q3a";
    CKonwerter converter_;
    _OknoGlowne* window_ = nullptr;
    ScriptedPicker::Log log_;
    std::deque<wxString> answers_;
    ScriptedGameDialogs* dialogs_ = nullptr;
};

TEST_F(PutIntoGameTest, PutsTheFilesIntoTheHomeFolderAndReplacesTheFilesThatHideThem) {
    window_->SetGameFolders(Places());
    guitest::WriteFile((q3a_ / "cpma" / "hud" / "my_hud.cfg").string(), "the player's HUD\n");
    Convert();
    ASSERT_NE(Link(), nullptr);
    EXPECT_TRUE(Link()->IsShown());
    EXPECT_NE(Report().find("The game does not read these files here under CPMA: they belong in " +
                            (q3a_ / "baseq3").string()),
              std::string::npos)
        << Report();

    Link()->Follow();
    // One place to put them: nothing to choose.
    EXPECT_TRUE(dialogs_->choices.empty());
    ASSERT_EQ(dialogs_->asked.size(), 1U);
    EXPECT_EQ(dialogs_->asked[0].utf8_string(), (q3a_ / "cpma" / "hud" / "my_hud.cfg").string());
    EXPECT_TRUE(fs::exists(q3a_ / "baseq3" / "my_cpma.cfg"));
    EXPECT_TRUE(fs::exists(q3a_ / "baseq3" / "hud" / "my_hud.cfg"));
    EXPECT_FALSE(fs::exists(q3a_ / "cpma" / "hud" / "my_hud.cfg"));
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(q3a_ / "cpma" / "hud")) {
        copies += entry.path().extension() == ".bak" ? 1 : 0;
    }
    EXPECT_EQ(copies, 1);
    EXPECT_NE(Report().find("The files are now where CPMA reads them"), std::string::npos)
        << Report();
    EXPECT_EQ(window_->targetText->GetValue().utf8_string(),
              (q3a_ / "baseq3" / "my_cpma.cfg").string());
    EXPECT_FALSE(Link()->IsShown());
}

TEST_F(PutIntoGameTest, ThePlayerChoosesAmongInstallationsTheOneOfTheFilesFirst) {
    const fs::path steamGame =
        dir_.path() / "data" / "Steam" / "steamapps" / "common" / "Quake 3 Arena";
    fs::create_directories(steamGame / "baseq3");
    window_->SetGameFolders(Places());
    Convert();
    ASSERT_TRUE(Link()->IsShown());

    dialogs_->choice = -1;
    Link()->Follow();
    ASSERT_EQ(dialogs_->choices.size(), 2U);
    EXPECT_EQ(dialogs_->choices[0].utf8_string().rfind((q3a_ / "baseq3").string(), 0), 0U);
    EXPECT_FALSE(fs::exists(q3a_ / "baseq3" / "my_cpma.cfg"));
    EXPECT_FALSE(fs::exists(steamGame / "baseq3" / "my_cpma.cfg"));

    dialogs_->choice = 1;
    Link()->Follow();
    EXPECT_TRUE(fs::exists(steamGame / "baseq3" / "my_cpma.cfg"));
    EXPECT_TRUE(fs::exists(steamGame / "baseq3" / "hud" / "my_hud.cfg"));
}

// Details show all that --explain prints, the game's folders included, for
// a conversion in the home folder of an engine.
TEST_F(PutIntoGameTest, DetailsShowTheGamesFoldersAsTheCommandExplainsThem) {
    window_->SetGameFolders(Places());
    Convert();
    // The command, in the same home folder, from a folder that is no game's.
    const std::string quoted = "'" + dir_.path().string() + "'";
    const std::string command = "cd " + quoted + " && env HOME=" + quoted +
                                " XDG_DATA_HOME=" + quoted + "/data '" VANTORIX_CONVERT "' " + "'" +
                                (q3a_ / "osp" / "my.cfg").string() + "' --explain";
    std::string printed;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            printed.append(buffer, read);
        pclose(pipe);
    }
    // The report, a blank line, then the explanation.
    const size_t start = printed.find("\n\n");
    ASSERT_NE(start, std::string::npos) << printed;
    const std::string explanation = printed.substr(start + 2);
    ASSERT_NE(explanation.find("The game's folders:\n  installation: " + q3a_.string()),
              std::string::npos)
        << explanation;

    dynamic_cast<KeyboardLink*>(window_->FindWindow(kDetailsId))->Follow();
    auto* details = dynamic_cast<DetailsFrame*>(wxWindow::FindWindowByName(kDetailsName));
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->text()->GetValue().utf8_string(), explanation);
    details->Destroy();
}

// A destination outside every installation keeps the report as it was, and
// no link is offered without the report's line that says why.
TEST_F(PutIntoGameTest, NoLinkForADestinationOutsideEveryInstallation) {
    fs::create_directories(q3a_ / "baseq3");
    window_->SetGameFolders(Places());
    const fs::path elsewhere = dir_.path() / "configs" / "my.cfg";
    fs::create_directories(elsewhere.parent_path());
    guitest::WriteFile(elsewhere.string(), "seta cg_drawfps \"1\"\n");
    answers_.push_back(wxString::FromUTF8(elsewhere.string()));
    Click(window_, ID_BROWSE_SOURCE);
    Click(window_, ID_CONVERT);
    EXPECT_TRUE(converter_.result.Converted());
    EXPECT_FALSE(Link()->IsShown());
    EXPECT_EQ(Report().find("CPMA reads"), std::string::npos);
}

// The choice of installation shows every entry whole, a long path into a
// Steam library too, as far as the screen has room for it. It is shown for
// real: GTK lays its list's scroll bar out then, and complains on standard
// error where the list is too short for it, which fails the run.
TEST(InstallationChoiceTest, ChoiceShowsWholePaths) {
    const std::string steam =
        "/home/a-player-with-a-long-name/.local/share/Steam/steamapps/"
        "common/Quake 3 Arena";
    const std::vector<wxString> choices = {
        "/home/a-player-with-a-long-name/.q3a/baseq3  (/home/a-player-with-a-long-name/.q3a)",
        wxString::FromUTF8(steam + "/baseq3  (" + steam + ")"),
    };
    auto* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    parent->Show();
    int shown = 0;
    wxTimer look;
    guitest::ModalHook hook([&](wxDialog* dialog) -> int {
        ++shown;
        look.Bind(wxEVT_TIMER, [&, dialog](wxTimerEvent&) {
            wxListBox* list = nullptr;
            for (wxWindow* child : dialog->GetChildren()) {
                if (auto* found = dynamic_cast<wxListBox*>(child)) list = found;
            }
            EXPECT_NE(list, nullptr);
            if (list != nullptr) {
                const wxRect screen = wxDisplay(dialog).GetClientArea();
                int widest = 0;
                for (const wxString& choice : choices) {
                    widest = std::max(widest, list->GetTextExtent(choice).x);
                }
                const int room =
                    std::min(widest, screen.width - (dialog->GetSize().x - list->GetSize().x) -
                                         dialog->FromDIP(32));
                EXPECT_GE(list->GetClientSize().x, room)
                    << "the longest entry " << widest << " pixels wide, on a screen of "
                    << screen.width;
                EXPECT_LE(dialog->GetSize().x, screen.width);
            }
            dialog->EndModal(wxID_CANCEL);
        });
        look.StartOnce(500);
        return wxID_NONE;
    });
    ModalGameDialogs dialogs;
    int chosen = -1;
    EXPECT_FALSE(dialogs.ChooseInstallation(parent, choices, chosen));
    EXPECT_EQ(shown, 1);
    parent->Destroy();
    guitest::ProcessEvents();
}

// The question is singular for one file and plural for several.
TEST(ReplaceShadowingQuestionTest, SingularForOneFilePluralForSeveral) {
    const struct {
        std::vector<wxString> files;
        const char* expected;
    } rows[] = {
        {{"/q3/cpma/hud/my_hud.cfg"},
         "The game takes this file of yours instead of the new one:\n\n"
         "/q3/cpma/hud/my_hud.cfg\n\nReplace it? It is kept as a copy beside it. No puts the new "
         "files without replacing yours; Cancel puts nothing."},
        {{"/q3/cpma/my_cpma.cfg", "/q3/cpma/hud/my_hud.cfg"},
         "The game takes these files of yours instead of the new ones:\n\n"
         "/q3/cpma/my_cpma.cfg\n/q3/cpma/hud/my_hud.cfg\n\n"
         "Replace them? Each is kept as a copy beside it. No puts the new files without replacing "
         "yours; Cancel puts nothing."},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ReplaceShadowingQuestion(row.files).utf8_string(), row.expected)
            << row.files.size() << " files";
    }
}

TEST_F(PutIntoGameTest, NoLinkWithoutTheGamesPlaces) {
    Convert();
    EXPECT_FALSE(Link()->IsShown());
    EXPECT_EQ(Report().find("CPMA reads"), std::string::npos);
}

// The question about the files that hide ours, answered either way: the
// report says what holds, and offers the replacement again while they hide
// ours.
TEST_F(PutIntoGameTest, AHidingFileDeclinedOrReplacedAndTheReportSaysWhatHolds) {
    window_->SetGameFolders(Places());
    const fs::path planted = q3a_ / "cpma" / "hud" / "my_hud.cfg";
    const std::string baseq3 = (q3a_ / "baseq3").string();
    const struct {
        const char* what;
        ReplaceAnswer answer;
        bool plantedStays;
        std::vector<std::string> said;     // in the report
        std::vector<std::string> notSaid;  // nowhere in it
        bool linkShown;
    } rows[] = {
        {"declined",
         ReplaceAnswer::kKeep,
         true,
         {"The files were written: my_cpma.cfg in " + baseq3 + ", my_hud.cfg in " + baseq3 +
              "/hud.",
          "The game will still take " + planted.string() +
              " instead of my_hud.cfg: remove or rename it (Put into game replaces it, keeping a "
              "copy)."},
         {"now where CPMA reads them", "now takes ours"},
         true},
        {"replaced",
         ReplaceAnswer::kReplace,
         false,
         {"The files are now where CPMA reads them: my_cpma.cfg in " + baseq3,
          "The game now takes ours instead of " + planted.string()},
         {"will still take", "The files were written"},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(q3a_ / "baseq3");
        guitest::WriteFile(planted.string(), "the player's HUD\n");
        Convert();
        ASSERT_TRUE(Link()->IsShown());
        dialogs_->replace = row.answer;
        dialogs_->asked.clear();
        Link()->Follow();
        ASSERT_EQ(dialogs_->asked.size(), 1U);
        EXPECT_TRUE(fs::exists(q3a_ / "baseq3" / "my_cpma.cfg"));
        EXPECT_TRUE(fs::exists(q3a_ / "baseq3" / "hud" / "my_hud.cfg"));
        EXPECT_EQ(fs::exists(planted), row.plantedStays);
        for (const std::string& text : row.said) {
            EXPECT_NE(Report().find(text), std::string::npos) << text << "\nin: " << Report();
        }
        for (const std::string& text : row.notSaid) {
            EXPECT_EQ(Report().find(text), std::string::npos) << text << "\nin: " << Report();
        }
        EXPECT_EQ(Link()->IsShown(), row.linkShown);
    }
}

// A put cancelled at either of its questions, both asked before anything is
// written, leaves every file and folder as it was, and the report too.
TEST_F(PutIntoGameTest, APutCancelledAtAnyQuestionWritesNothing) {
    const fs::path steamGame =
        dir_.path() / "data" / "Steam" / "steamapps" / "common" / "Quake 3 Arena";
    const struct {
        const char* what;
        bool twoGames;
        int choice;
        ReplaceAnswer answer;
        bool replaceAsked;
    } rows[] = {
        {"at the choice of the game", true, -1, ReplaceAnswer::kReplace, false},
        {"at the question whether to replace", false, 0, ReplaceAnswer::kCancel, true},
        {"at the question, after the choice", true, 0, ReplaceAnswer::kCancel, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(steamGame);
        if (row.twoGames) fs::create_directories(steamGame / "baseq3");
        window_->SetGameFolders(Places());
        guitest::WriteFile((q3a_ / "cpma" / "hud" / "my_hud.cfg").string(), "the player's HUD\n");
        Convert();
        ASSERT_TRUE(Link()->IsShown());
        const std::vector<std::string> before = Listing(dir_.path());
        const std::string report = Report();
        dialogs_->choice = row.choice;
        dialogs_->replace = row.answer;
        dialogs_->choices.clear();
        dialogs_->asked.clear();
        Link()->Follow();
        EXPECT_EQ(dialogs_->choices.size(), row.twoGames ? 2U : 0U);
        EXPECT_EQ(!dialogs_->asked.empty(), row.replaceAsked);
        EXPECT_EQ(Joined(Listing(dir_.path())), Joined(before));
        EXPECT_EQ(Report(), report);
        EXPECT_TRUE(Link()->IsShown());
    }
}

// baseq3/hud that is no folder fails the put before anything is written,
// named with the words a conversion gives it, below the conversion's report,
// which stays with its files and links.
TEST_F(PutIntoGameTest, AFailedPutNamesTheHudFolderBelowTheConversionsReport) {
    window_->SetGameFolders(Places());
    const fs::path hud = q3a_ / "baseq3" / "hud";
    const std::string named = "Cannot create the HUD directory \"" + hud.string() + "\": ";
    const struct {
        const char* what;
        void (*make)(const fs::path& hud);
        std::string reason;
    } rows[] = {
        {"a link to itself", [](const fs::path& at) { fs::create_symlink("hud", at); },
         "it is a symbolic link that leads to no directory (Too many levels of symbolic links)."},
        {"a link that leads nowhere", [](const fs::path& at) { fs::create_symlink("nowhere", at); },
         "it is a symbolic link that leads to no directory (No such file or directory)."},
        {"a plain file",
         [](const fs::path& at) { guitest::WriteFile(at.string(), "not a folder\n"); },
         "a file of that name is in the way."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(q3a_ / "baseq3");
        fs::create_directories(q3a_ / "baseq3");
        row.make(hud);
        Convert();
        ASSERT_TRUE(Link()->IsShown());
        const std::string report = Report();
        const std::string target = converter_.targetPath;
        const std::vector<std::string> before = Listing(dir_.path());
        Link()->Follow();
        EXPECT_EQ(Joined(Listing(dir_.path())), Joined(before));
        EXPECT_EQ(Report(), report + named + row.reason + " Nothing was written.");
        EXPECT_TRUE(converter_.result.Converted());
        EXPECT_EQ(converter_.targetPath, target);
        EXPECT_EQ(window_->targetText->GetValue().utf8_string(), target);
        EXPECT_TRUE(Link()->IsShown());
        EXPECT_TRUE(window_->FindWindow(kShowHudId)->IsShown());
    }
}

}  // namespace
