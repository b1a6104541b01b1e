// The Advanced dialog and its button: the games offered, the settings kept
// for the next run, and the conversion fitting the chosen game's buffer.
#include "advanced_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "gui_test_util.h"
#include "oknoglowne.h"
#include "report.h"

namespace {

using guitest::Click;
using guitest::CommentLines;
using guitest::LogCapture;
using guitest::ScratchDir;
using guitest::ScriptedPicker;
using guitest::ScriptedSettingsEditor;
using guitest::WriteFile;

// The games, as a player reads them, and the buffer a config must fit in each.
const struct {
    const char* label;
    std::uintmax_t execLimit;
} kGames[] = {
    {"CPMA's client or Quake III 1.32 (16 KB)", 16384},
    {"ioquake3 (128 KB)", 131072},
    {"Write one file whatever its size", 0},
};

Settings WithLimit(std::uintmax_t limit, const std::string& folder = "/q3/osp") {
    Settings settings;
    settings.conversion.execLimit = limit;
    settings.sourceFolder = folder;
    return settings;
}

class AdvancedDialogTest : public testing::Test {
protected:
    void SetUp() override { parent_ = new wxFrame(nullptr, wxID_ANY, "parent"); }
    void TearDown() override {
        parent_->Destroy();
        guitest::ProcessEvents();
    }

    wxFrame* parent_ = nullptr;
};

TEST_F(AdvancedDialogTest, OffersTheGamesWithTheGivenOneChosen) {
    for (const auto& given : kGames) {
        SCOPED_TRACE(given.label);
        AdvancedDialog dialog(parent_, WithLimit(given.execLimit));
        EXPECT_EQ(dialog.GetTitle(), "Advanced settings");
        EXPECT_TRUE(dialog.GetIcon().IsOk());
        ASSERT_EQ(dialog.games().size(), std::size(kGames));
        for (size_t k = 0; k < std::size(kGames); ++k) {
            EXPECT_EQ(dialog.games()[k]->GetLabelText(), kGames[k].label);
            EXPECT_EQ(dialog.games()[k]->GetValue(), kGames[k].execLimit == given.execLimit)
                << kGames[k].label;
        }
        EXPECT_EQ(dialog.Chosen(), WithLimit(given.execLimit));
    }
}

TEST_F(AdvancedDialogTest, ChoosingAGameChangesTheBufferOnly) {
    for (const auto& given : kGames) {
        for (size_t k = 0; k < std::size(kGames); ++k) {
            SCOPED_TRACE(testing::Message() << given.label << " to " << kGames[k].label);
            AdvancedDialog dialog(parent_, WithLimit(given.execLimit));
            dialog.games()[k]->SetValue(true);
            EXPECT_EQ(dialog.Chosen(), WithLimit(kGames[k].execLimit));
        }
    }
}

// The note below the games says what becomes of a large config in the game
// chosen: parts for a game with a buffer, never parts for one file whatever
// its size; it changes as the player moves to another game.
TEST_F(AdvancedDialogTest, NoteBelowTheGamesFollowsTheChoice) {
    const std::string parts = "a larger one is written as parts";
    const std::string oneFile = "written as one file, however large";
    const struct {
        std::uintmax_t given;
        size_t movedTo;  // the game the player moves to afterwards
    } rows[] = {{16384, 2}, {131072, 2}, {0, 0}, {0, 1}};
    // The note as it reads, without the line breaks it is wrapped at.
    const auto noteOf = [](const AdvancedDialog& dialog) {
        std::string text = dialog.note()->GetLabel().utf8_string();
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.given << " then " << kGames[row.movedTo].label);
        AdvancedDialog dialog(parent_, WithLimit(row.given));
        const wxSize size = dialog.GetSize();
        EXPECT_EQ(noteOf(dialog), GameNoteText(row.given));
        EXPECT_EQ(noteOf(dialog).find(parts) != std::string::npos, row.given != 0);
        EXPECT_EQ(noteOf(dialog).find(oneFile) != std::string::npos, row.given == 0);

        wxRadioButton* game = dialog.games()[row.movedTo];
        game->SetValue(true);
        wxCommandEvent chosen(wxEVT_RADIOBUTTON, game->GetId());
        chosen.SetEventObject(game);
        chosen.SetInt(1);
        game->HandleWindowEvent(chosen);
        const std::uintmax_t now = kGames[row.movedTo].execLimit;
        EXPECT_EQ(noteOf(dialog), GameNoteText(now));
        EXPECT_EQ(noteOf(dialog).find(parts) != std::string::npos, now != 0);
        // Room was kept for the longest note: the dialog does not jump.
        EXPECT_EQ(dialog.GetSize(), size);
    }
}

// OK (Enter) keeps the choice; Cancel, Escape and the close box keep nothing.
TEST_F(AdvancedDialogTest, OnlyOkKeepsTheChoice) {
    const struct {
        int ending;
        bool kept;
    } cases[] = {{wxID_OK, true}, {wxID_CANCEL, false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.ending);
        int shown = 0;
        guitest::ModalHook hook([&](wxDialog* dialog) -> int {
            ++shown;
            auto* advanced = dynamic_cast<AdvancedDialog*>(dialog);
            EXPECT_NE(advanced, nullptr);
            if (advanced == nullptr) return wxID_CANCEL;
            EXPECT_EQ(dialog->GetParent(), parent_);
            // Enter presses OK, and Escape answers as Cancel does.
            auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK));
            EXPECT_TRUE(ok != nullptr && ok->IsEnabled());
            EXPECT_EQ(dialog->GetDefaultItem(), ok);
            EXPECT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
            EXPECT_EQ(dialog->GetEscapeId(), wxID_ANY);
            advanced->games()[2]->SetValue(true);
            return row.ending;
        });
        Settings settings = WithLimit(131072);
        DialogSettingsEditor editor;
        EXPECT_EQ(editor.Edit(parent_, settings), row.kept);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(settings, WithLimit(row.kept ? 0 : 131072));
    }
}

class AdvancedButtonTest : public testing::Test {
protected:
    void TearDown() override {
        CloseWindow();
        guitest::ProcessEvents();
    }

    // Opens the main window, as the program starts, with the store at `store`.
    void OpenWindow(const std::string& store = "") {
        window_ = new _OknoGlowne(kMainWindowTitle, converter_);
        window_->SetFilePicker(std::make_unique<ScriptedPicker>(&pickerLog_, &answers_));
        window_->SetSettingsEditor(
            std::make_unique<ScriptedSettingsEditor>(&editorLog_, &editorAnswers_));
        if (!store.empty())
            window_->SetSettingsStore(SettingsStore::InFile(wxString::FromUTF8(store)));
    }

    void CloseWindow() {
        if (window_ != nullptr) window_->Destroy();
        window_ = nullptr;
        guitest::ProcessEvents();
    }

    // The player picks the game in the Advanced dialog and presses OK.
    void ChooseGame(std::uintmax_t limit) {
        editorAnswers_.push_back([limit](Settings& settings) {
            settings.conversion.execLimit = limit;
            return true;
        });
        Click(window_, ID_ADVANCED);
    }

    void PickSource(const std::string& path) {
        answers_.push_back(wxString::FromUTF8(path));
        Click(window_, ID_BROWSE_SOURCE);
    }

    CKonwerter converter_;
    _OknoGlowne* window_ = nullptr;
    ScriptedPicker::Log pickerLog_;
    std::deque<wxString> answers_;
    ScriptedSettingsEditor::Log editorLog_;
    std::deque<ScriptedSettingsEditor::Answer> editorAnswers_;
};

TEST_F(AdvancedButtonTest, IsEnabledAndShowsTheSettingsInUse) {
    OpenWindow();
    EXPECT_TRUE(window_->FindWindow(ID_ADVANCED)->IsEnabled());
    Click(window_, ID_ADVANCED);
    EXPECT_EQ(editorLog_.edits, 1);
    EXPECT_EQ(editorLog_.shown, Settings());
    ChooseGame(0);
    Click(window_, ID_ADVANCED);
    EXPECT_EQ(editorLog_.shown.conversion.execLimit, 0u);
}

// The window converts as the command does with --exec-limit set to the
// chosen game's buffer: the same files, byte for byte.
TEST_F(AdvancedButtonTest, ConversionFitsTheChosenGamesBuffer) {
    const struct {
        std::uintmax_t execLimit;
        size_t configBytes;
        bool split;
    } cases[] = {
        {16384, 20000, true},   {131072, 20000, false}, {0, 20000, false},
        {131072, 140000, true}, {0, 140000, false},
    };
    OpenWindow();
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.execLimit << ", " << row.configBytes << " bytes");
        ScratchDir dir;
        ScratchDir reference;
        const std::string padding = CommentLines(row.configBytes);
        WriteFile(dir.File("pad.cfg"), padding);
        WriteFile(reference.File("pad.cfg"), padding);
        ChooseGame(row.execLimit);
        PickSource(dir.File("pad.cfg"));
        Click(window_, ID_CONVERT);
        ASSERT_TRUE(converter_.result.Converted()) << converter_.result.error;
        // One file by choice is done, however large, and the report says
        // which engines' buffers hold it.
        const std::string report = PlainText(MakeReport(converter_.result));
        const std::string pane = window_->logText->GetValue().utf8_string();
        EXPECT_EQ(pane.rfind("Done!\n", 0), 0u) << pane;
        EXPECT_EQ(report.find("written as one file of") != std::string::npos, row.execLimit == 0)
            << report;

        CKonwerter command;
        command.SetPaths(reference.File("pad.cfg"));
        ConversionOptions options;
        options.execLimit = row.execLimit;
        command.Parsuj(options);
        ASSERT_TRUE(command.result.Converted()) << command.result.error;
        EXPECT_EQ(std::filesystem::exists(dir.File("pad_cpma_2.cfg")), row.split);
        EXPECT_TRUE(std::filesystem::exists(dir.File("hud/pad_hud.cfg")));
        for (const char* name : {"pad_cpma.cfg", "pad_cpma_2.cfg", "hud/pad_hud.cfg"}) {
            EXPECT_EQ(guitest::ReadFile(dir.File(name)), guitest::ReadFile(reference.File(name)))
                << name;
        }
    }
}

// The check box for copies does to the conversion what --no-backup does.
TEST_F(AdvancedButtonTest, CopiesOfReplacedFilesFollowTheCheckBox) {
    OpenWindow();
    ScratchDir dir;
    WriteFile(dir.File("my.cfg"), "seta cg_drawfps 1\n");
    PickSource(dir.File("my.cfg"));
    Click(window_, ID_CONVERT);
    ASSERT_TRUE(converter_.result.Converted()) << converter_.result.error;
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        editorAnswers_.push_back([keep](Settings& settings) {
            settings.conversion.keepCopies = keep;
            return true;
        });
        Click(window_, ID_ADVANCED);
        WriteFile(dir.File("my_cpma.cfg"), "// edited by hand\n");
        Click(window_, ID_CONVERT);
        ASSERT_TRUE(converter_.result.Converted()) << converter_.result.error;
        EXPECT_EQ(converter_.result.kept.size(), keep ? 1u : 0u);
    }
}

TEST_F(AdvancedButtonTest, CancelKeepsTheSettings) {
    ScratchDir dir;
    const std::string store = dir.File("vantorix.conf");
    OpenWindow(store);
    ChooseGame(131072);
    const std::string kept = guitest::ReadFile(store);
    editorAnswers_.push_back([](Settings& settings) {
        settings.conversion.execLimit = 0;
        return false;
    });
    Click(window_, ID_ADVANCED);
    EXPECT_EQ(window_->settings().conversion.execLimit, 131072u);
    EXPECT_EQ(guitest::ReadFile(store), kept);
}

// The game chosen and the folder of the last source are there when the
// program starts again.
TEST_F(AdvancedButtonTest, SettingsAreKeptForTheNextRun) {
    ScratchDir dir;
    const std::string store = dir.File("config/vantorix.conf");
    std::filesystem::create_directories(dir.path() / "q3" / "osp");
    const std::string folder = (dir.path() / "q3" / "osp").string();
    WriteFile(folder + "/my.cfg", CommentLines(20000));
    OpenWindow(store);
    EXPECT_EQ(window_->settings(), Settings());
    ChooseGame(131072);
    PickSource(folder + "/my.cfg");
    CloseWindow();

    OpenWindow(store);
    EXPECT_EQ(window_->settings(), WithLimit(131072, folder));
    Click(window_, ID_ADVANCED);
    EXPECT_EQ(editorLog_.shown, WithLimit(131072, folder));
    answers_.push_back(wxString::FromUTF8(folder + "/my.cfg"));
    Click(window_, ID_BROWSE_SOURCE);
    EXPECT_EQ(pickerLog_.folder.utf8_string(), folder);
    Click(window_, ID_CONVERT);
    EXPECT_FALSE(std::filesystem::exists(folder + "/my_cpma_2.cfg")) << "split for 16 KB";
}

TEST_F(AdvancedButtonTest, BrokenStoreStartsWithTheDefaultsWithoutAWord) {
    ScratchDir dir;
    const std::string store = dir.File("vantorix.conf");
    WriteFile(store, "[Conversion\nExecLimit=lots\n\x01\x02[[=\n");
    LogCapture log;
    int dialogs = 0;
    guitest::ModalHook hook([&](wxDialog*) {
        ++dialogs;
        return wxID_OK;
    });
    OpenWindow(store);
    guitest::ProcessEvents();
    EXPECT_EQ(window_->settings(), Settings());
    // Written afresh, the store is readable again.
    ChooseGame(0);
    CloseWindow();
    OpenWindow(store);
    EXPECT_EQ(window_->settings().conversion.execLimit, 0u);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(log.messages.empty()) << log.messages.front();
}

}  // namespace
