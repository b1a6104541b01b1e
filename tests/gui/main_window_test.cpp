// The main window: its controls, the Browse buttons and the report after Convert.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CKonwerter.h"
#include "DLG_about.h"
#include "details_window.h"
#include "file_name_rules.h"
#include "file_picker.h"
#include "gui_test_util.h"
#include "hud_picture.h"
#include "keyboard_link.h"
#include "naming.h"
#include "oknoglowne.h"
#include "report.h"
#include "small_font.h"

namespace {

using guitest::Click;
using guitest::CommentLines;
using guitest::ScratchDir;
using guitest::ScriptedPicker;
using guitest::WriteFile;
using testing_util::DestinationNameRow;
using testing_util::kDestinationNames;
using testing_util::kSourceNames;
using testing_util::SourceNameRow;

const wxColour kRed(200, 0, 0);
const wxColour kBlack(0, 0, 0);
const wxColour kNavy(0, 0, 128);

std::string ColourName(const wxColour& colour) {
    return colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
}

// One stretch of the report and the colour it must have.
struct Styled {
    wxColour colour;
    std::string text;
};

// The report after a successful conversion into `name`_cpma.cfg.
std::vector<Styled> DoneReport(const std::string& name) {
    const std::string hud = name + "_hud.cfg";
    const std::string sep(kFolderSeparator);
    return {
        {kNavy, "Done!\n"},
        {kRed, "Now type "},
        {kNavy, "\\exec "},
        {kNavy, name},
        {kNavy, "_cpma"},
        {kRed, " in the console.\n"},
        {kBlack, "Make sure that:\n- "},
        {kNavy, name},
        {kNavy, "_cpma.cfg"},
        {kBlack, " file is in the baseq3 directory\n- "},
        {kNavy, hud},
        {kBlack, " file is in the baseq3" + sep +
                     "hud directory and there is no other file with the same name"},
        {kBlack, " in the cpma" + sep + "hud directory or just copy the "},
        {kNavy, hud},
        {kBlack, " file to the cpma" + sep + "hud directory"},
    };
}

// The report after a conversion into `name`_cpma.cfg written in two parts.
std::vector<Styled> SplitReport(const std::string& name) {
    std::vector<Styled> report = DoneReport(name);
    // "NAME_cpma" ".cfg" becomes the list of both parts, the names navy and
    // the word between them black.
    report[7] = {kNavy, name + "_cpma.cfg"};
    report[8] = {kBlack, " and "};
    report.insert(report.begin() + 9, {kNavy, name + "_cpma_2.cfg"});
    report[10] = {kBlack, " files are in the baseq3 directory\n- "};
    return report;
}

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        window_ = new _OknoGlowne(kMainWindowTitle, converter_);
        window_->SetFilePicker(
            std::make_unique<ScriptedPicker>(&pickerLog_, &answers_, &replaceReplies_));
    }

    void TearDown() override {
        window_->Destroy();
        guitest::ProcessEvents();
    }

    // The next Browse answers with this path; an empty one cancels.
    void Answer(const std::string& path) { answers_.push_back(wxString::FromUTF8(path)); }

    std::string LogText() const { return window_->logText->GetValue().utf8_string(); }

    // Checks the pane's text and, at the first and last character of each
    // stretch, its colour and the bold 8-point font. The pane lays the report
    // out in lines itself: a line break after a blank is its own.
    void ExpectReport(const std::vector<Styled>& expected) {
        std::string whole;
        for (const Styled& part : expected) whole += part.text;
        const wxString shown = window_->logText->GetValue();
        const wxString report = wxString::FromUTF8(whole);
        // Where each character of the report is in the pane.
        std::vector<long> at;
        size_t ownBreaks = 0;
        for (size_t s = 0; s < shown.size(); ++s) {
            if (at.size() < report.size() && shown[s] == report[at.size()]) {
                at.push_back(static_cast<long>(s));
            } else if (shown[s] == '\n' && s > 0 && shown[s - 1] == ' ') {
                ++ownBreaks;
            } else {
                break;
            }
        }
        ASSERT_EQ(at.size() + ownBreaks, shown.size()) << LogText() << "\nis not\n" << whole;
        ASSERT_EQ(at.size(), report.size()) << LogText() << "\nis not\n" << whole;
        long start = 0;
        for (const Styled& part : expected) {
            const long end = start + static_cast<long>(wxString::FromUTF8(part.text).size());
            for (long character : {start, end - 1}) {
                const long pos = at[static_cast<size_t>(character)];
                wxTextAttr attr;
                ASSERT_TRUE(window_->logText->GetStyle(pos, attr)) << pos;
                EXPECT_EQ(ColourName(attr.GetTextColour()), ColourName(part.colour))
                    << "at " << pos << " in \"" << part.text << "\"";
                EXPECT_EQ(attr.GetFontWeight(), wxFONTWEIGHT_BOLD) << "at " << pos;
                EXPECT_EQ(attr.GetFontSize(), 8) << "at " << pos;
            }
            start = end;
        }
    }

    CKonwerter converter_;
    _OknoGlowne* window_ = nullptr;
    ScriptedPicker::Log pickerLog_;
    std::deque<wxString> answers_;
    std::deque<bool> replaceReplies_;
};

TEST_F(MainWindowTest, StartsEmptyWithEveryButtonEnabled) {
    EXPECT_EQ(window_->sourceText->GetValue(), "");
    EXPECT_EQ(window_->targetText->GetValue(), "");
    EXPECT_EQ(window_->logText->GetValue(), "");
    for (int id : {ID_BROWSE_SOURCE, ID_BROWSE_TARGET, ID_CONVERT, ID_ADVANCED, ID_ABOUT}) {
        EXPECT_TRUE(window_->FindWindow(id)->IsEnabled()) << id;
    }
}

// The lower Browse first opens the destination dialog where the source
// dialog would open; the destination picked is kept when the source is
// picked next, and a later source pick proposes its own again.
TEST_F(MainWindowTest, DestinationBrowseBeforeASourceIsPickedOpensWhereTheSourceDialogWould) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "out");
    WriteFile(dir.File("my.cfg"), "seta cg_drawFPS \"1\"\n");
    const std::string picked = (dir.path() / "out" / "new").string();
    Answer(picked);
    Click(window_, ID_BROWSE_TARGET);
    EXPECT_EQ(pickerLog_.saves, 1);
    EXPECT_EQ(pickerLog_.folder, wxGetCwd());
    EXPECT_EQ(pickerLog_.name, "");
    EXPECT_EQ(window_->sourceText->GetValue(), "");
    EXPECT_EQ(window_->targetText->GetValue().utf8_string(), picked + ".cfg");

    // Nothing to convert yet.
    Click(window_, ID_CONVERT);
    EXPECT_EQ(LogText(), "Choose the source file!");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "out"));

    Answer(dir.File("my.cfg"));
    Click(window_, ID_BROWSE_SOURCE);
    EXPECT_EQ(converter_.targetPath, picked + ".cfg");
    EXPECT_EQ(window_->targetText->GetValue().utf8_string(), picked + ".cfg");
    Click(window_, ID_CONVERT);
    EXPECT_TRUE(std::filesystem::exists(picked + ".cfg"));
    EXPECT_NE(LogText().find("\\exec new in the console."), std::string::npos) << LogText();

    Answer(dir.File("my.cfg"));
    Click(window_, ID_BROWSE_SOURCE);
    EXPECT_EQ(converter_.targetPath, dir.File("my_cpma.cfg"));
}

TEST_F(MainWindowTest, HasTheFixedButtonsTextsAndStyles) {
    EXPECT_EQ(window_->GetTitle(), "Vantorix Config Converter 1.0 by Kovrin");
    EXPECT_TRUE(window_->HasFlag(wxCAPTION));
    EXPECT_TRUE(window_->HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(window_->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(window_->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_FALSE(window_->HasFlag(wxMINIMIZE_BOX));
    EXPECT_EQ(window_->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));

    // The identifiers are fixed values, whatever names the code gives them.
    const struct {
        int id;
        const char* label;
    } buttons[] = {
        {0, "Browse"}, {1, "Browse"}, {2, "Convert"}, {3, "Advanced..."}, {5014, "About..."}};
    for (const auto& row : buttons) {
        auto* button = dynamic_cast<wxButton*>(window_->FindWindow(row.id));
        ASSERT_NE(button, nullptr) << row.id;
        EXPECT_EQ(button->GetLabel(), row.label) << row.id;
    }

    auto* logo = dynamic_cast<wxStaticBitmap*>(window_->FindWindow(wxID_STATIC));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->GetBitmap().GetSize(), wxSize(383, 52));
    EXPECT_EQ(window_->GetIcon().GetWidth(), 32);
    EXPECT_EQ(window_->GetIcon().GetHeight(), 32);

    for (wxTextCtrl* box : {window_->sourceText, window_->targetText, window_->logText}) {
        EXPECT_FALSE(box->IsEditable());
    }
    EXPECT_FALSE(window_->sourceText->IsMultiLine());
    EXPECT_FALSE(window_->targetText->IsMultiLine());
    EXPECT_TRUE(window_->logText->IsMultiLine());
    EXPECT_EQ(window_->logText->GetBackgroundColour(), wxColour(200, 200, 200));

    std::vector<std::string> labels;
    for (wxWindow* child : window_->logText->GetParent()->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            labels.push_back(text->GetLabel().ToStdString());
        }
        if (child == logo) continue;
        const wxFont font = child->GetFont();
        EXPECT_EQ(font.GetPointSize(), 8) << child->GetLabel();
        EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL) << child->GetLabel();
        EXPECT_FALSE(font.GetUnderlined()) << child->GetLabel();
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Source file:", "Destination file:"}));
}

// Buttons drawn larger by the theme must not run into their neighbours, and
// nothing may be cut off by the window's edge.
TEST_F(MainWindowTest, NoControlOverlapsAnotherOrLeavesTheWindow) {
    guitest::ProcessEvents();
    guitest::ExpectNoOverlapOrClipping(window_, window_->logText->GetParent());
}

// At every text size the banner spans the window, every other control keeps
// the window's margin from its right edge, and the links after
// "Destination file:" stand clear of it. Run with larger text as well.
TEST_F(MainWindowTest, NoControlOverlapsTheMarginsOrTheBannersWidth) {
    wxWindow* panel = window_->logText->GetParent();
    const wxString source = wxString::FromUTF8("/home/player/.q3a/baseq3/autoexec.cfg");
    window_->TakeHandedFiles({source});
    window_->FindWindow(kShowHudId)->Show();
    window_->FindWindow(kDetailsId)->Show();
    guitest::ProcessEvents();
    const int client = panel->GetClientSize().x;
    const int margin = window_->FromDIP(8);
    for (const wxWindow* child : panel->GetChildren()) {
        const wxRect rect = child->GetRect();
        if (dynamic_cast<const wxStaticBitmap*>(child) != nullptr) {
            EXPECT_GE(rect.GetRight() + 1, client - window_->FromDIP(9)) << "the banner";
            continue;
        }
        EXPECT_LE(rect.GetRight() + 1 + margin, client)
            << child->GetLabel() << " " << rect.x << "+" << rect.width << " in " << client;
    }
    wxRect label;
    for (const wxWindow* child : panel->GetChildren()) {
        if (child->GetLabel() == "Destination file:") label = child->GetRect();
    }
    const wxRect link = window_->FindWindow(kShowHudId)->GetRect();
    EXPECT_GE(link.x - label.GetRight() - 1, window_->FromDIP(kLinkGap))
        << label.GetRight() << " " << link.x;
}

// The window names a source's files by the rules the converter names them by.
TEST_F(MainWindowTest, SourcePickProposesTheDestination) {
    ScratchDir dir;
    for (const SourceNameRow& row : kSourceNames) {
        SCOPED_TRACE(row.source);
        const std::string source = dir.File(row.source);
        Answer(source);
        Click(window_, ID_BROWSE_SOURCE);
        EXPECT_EQ(converter_.sourcePath, source);
        EXPECT_EQ(window_->sourceText->GetValue().utf8_string(), source);
        EXPECT_EQ(converter_.targetPath, dir.File(row.proposed));
        EXPECT_EQ(window_->targetText->GetValue().utf8_string(), dir.File(row.proposed));
        EXPECT_EQ(converter_.targetName, row.name);
    }
}

// A destination typed without an extension gets ".cfg", so that \exec with
// the report's name runs it; other names stay as they are typed. The name
// proposed for the source names the HUD file after the source, as the
// command does. Each row's folders lie in a scratch folder; a row without a
// source or a destination is no pick the window can be given.
TEST_F(MainWindowTest, DestinationPickGivesANameWithoutExtensionTheCfgEnding) {
    ScratchDir dir;
    const auto inside = [&dir](const char* path) {
        return dir.File(*path == '/' ? path + 1 : path);
    };
    for (const DestinationNameRow& row : kDestinationNames) {
        if (*row.source == '\0' || *row.destination == '\0') continue;
        SCOPED_TRACE(std::string(row.source) + " into " + row.destination);
        Answer(inside(row.source));
        Click(window_, ID_BROWSE_SOURCE);
        Answer(inside(row.destination));
        Click(window_, ID_BROWSE_TARGET);
        EXPECT_EQ(converter_.targetPath, inside(row.written));
        EXPECT_EQ(window_->targetText->GetValue().utf8_string(), inside(row.written));
        EXPECT_EQ(converter_.targetName, row.name);
    }
}

// The dialog asks about the name as typed; a name that gets ".cfg" only
// afterwards and so becomes an existing file is asked about once more.
TEST_F(MainWindowTest, DestinationThatBecomesAnExistingFileIsReplacedOnlyWhenThePlayerAgrees) {
    const struct {
        const char* typed;
        std::vector<bool> replies;  // answers to the question, in order
        bool asked;                 // whether the question came
        const char* target;         // the destination afterwards
    } cases[] = {
        {"mine", {false}, true, "my_cpma.cfg"},
        {"mine", {true}, true, "mine.cfg"},
        // Asked by the dialog itself, which accepted it.
        {"mine.cfg", {}, false, "mine.cfg"},
        {"fresh", {}, false, "fresh.cfg"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.typed << " replies " << row.replies.size());
        ScratchDir dir;
        WriteFile(dir.File("my.cfg"), "seta cg_drawFPS \"1\"\n");
        WriteFile(dir.File("mine.cfg"), "bind x \"say mine\"\n");
        Answer(dir.File("my.cfg"));
        Click(window_, ID_BROWSE_SOURCE);
        pickerLog_.replaceAsked.clear();
        replaceReplies_.assign(row.replies.begin(), row.replies.end());
        Answer(dir.File(row.typed));
        Click(window_, ID_BROWSE_TARGET);
        EXPECT_EQ(pickerLog_.replaceAsked,
                  row.asked ? std::vector<wxString>{wxString::FromUTF8(dir.File("mine.cfg"))}
                            : std::vector<wxString>{});
        EXPECT_EQ(converter_.targetPath, dir.File(row.target));
        EXPECT_EQ(window_->targetText->GetValue().utf8_string(), dir.File(row.target));
        // Refused, the player's own file keeps its lines through a conversion.
        Click(window_, ID_CONVERT);
        if (std::string(row.target) != "mine.cfg") {
            EXPECT_EQ(guitest::ReadFile(dir.File("mine.cfg")), "bind x \"say mine\"\n");
        }
    }
}

// Picking a file clears the report, which spoke of the files picked before.
TEST_F(MainWindowTest, ANewPickClearsTheReport) {
    ScratchDir dir;
    WriteFile(dir.File("my.cfg"), "seta cg_drawFPS \"1\"\n");
    const struct {
        int button;            // clicked
        std::string answer;    // the dialog's answer; empty: cancel
        bool emptyAfterwards;  // whether the pane is empty afterwards
    } steps[] = {
        {ID_CONVERT, "", false},  // "Choose the source file!"
        {ID_BROWSE_SOURCE, dir.File("my.cfg"), true},
        {ID_CONVERT, "", false},
        {ID_BROWSE_TARGET, dir.File("new.cfg"), true},
        {ID_CONVERT, "", false},
        {ID_BROWSE_SOURCE, "", false},  // cancelled: nothing changes
        {ID_BROWSE_TARGET, "", false},
        {ID_BROWSE_SOURCE, dir.File("my.cfg"), true},
    };
    const int startHeight = window_->logText->GetSize().y;
    int step = 0;
    for (const auto& row : steps) {
        SCOPED_TRACE(testing::Message() << "step " << ++step);
        if (row.button != ID_CONVERT) Answer(row.answer);
        Click(window_, row.button);
        EXPECT_EQ(LogText().empty(), row.emptyAfterwards) << LogText();
        if (row.emptyAfterwards) {
            EXPECT_EQ(window_->logText->GetSize().y, startHeight);
        }
    }
}

// A path too long for its box shows its end, the file name, and the whole
// path as the box's tooltip.
TEST_F(MainWindowTest, PathBoxesShowTheFileNameOfALongPath) {
    ScratchDir dir;
    std::filesystem::path folder = dir.path();
    for (int i = 0; i < 6; ++i) folder /= "a-rather-long-folder-name-" + std::to_string(i);
    std::filesystem::create_directories(folder);
    const std::string source = (folder / "quake3-stuff__Terminator.cfg").string();
    Answer(source);
    Click(window_, ID_BROWSE_SOURCE);
    guitest::RunFor(300);
    for (wxTextCtrl* box : {window_->sourceText, window_->targetText}) {
        const wxString path = box->GetValue();
        SCOPED_TRACE(path.utf8_string());
        ASSERT_GT(box->GetTextExtent(path).x, box->GetSize().x) << "the path fits; a longer one";
        EXPECT_EQ(box->GetToolTipText(), path);
        // The character at the box's right end is in the file name, and the
        // one at its left end is not the path's first.
        long right = 0;
        long left = 0;
        box->HitTest(wxPoint(box->GetClientSize().x - 8, box->GetClientSize().y / 2), &right);
        box->HitTest(wxPoint(8, box->GetClientSize().y / 2), &left);
        EXPECT_GT(right, static_cast<long>(path.rfind('/')));
        EXPECT_GT(left, 0);
    }
}

TEST_F(MainWindowTest, ReportNamesTheCommandThatRunsADestinationTypedWithoutExtension) {
    ScratchDir dir;
    WriteFile(dir.File("my.cfg"), "seta cg_drawFPS \"1\"\n");
    Answer(dir.File("my.cfg"));
    Click(window_, ID_BROWSE_SOURCE);
    Answer(dir.File("noext"));
    Click(window_, ID_BROWSE_TARGET);
    Click(window_, ID_CONVERT);
    EXPECT_TRUE(std::filesystem::exists(dir.File("noext.cfg")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("noext")));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "hud" / "noext_hud.cfg"));
    const std::string text = LogText();
    EXPECT_NE(text.find("Now type \\exec noext in the console."), std::string::npos) << text;
    EXPECT_NE(text.find("- noext.cfg file is in the baseq3 directory"), std::string::npos) << text;
    EXPECT_NE(
        text.find("- noext_hud.cfg file is in the baseq3" + std::string(kFolderSeparator) + "hud"),
        std::string::npos)
        << text;
}

TEST_F(MainWindowTest, DestinationPickKeepsTheSourceAndALaterSourcePickReplacesIt) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "out");
    const std::string source = dir.File("my.cfg");
    const std::string picked = (dir.path() / "out" / "new.cfg").string();
    Answer(source);
    Click(window_, ID_BROWSE_SOURCE);
    Answer(picked);
    Click(window_, ID_BROWSE_TARGET);
    EXPECT_EQ(pickerLog_.saves, 1);
    EXPECT_EQ(converter_.sourcePath, source);
    EXPECT_EQ(window_->sourceText->GetValue().utf8_string(), source);
    EXPECT_EQ(converter_.targetPath, picked);
    EXPECT_EQ(window_->targetText->GetValue().utf8_string(), picked);
    EXPECT_EQ(converter_.targetName, "new");

    Answer(source);
    Click(window_, ID_BROWSE_SOURCE);
    EXPECT_EQ(converter_.targetPath, dir.File("my_cpma.cfg"));
    EXPECT_EQ(window_->targetText->GetValue().utf8_string(), dir.File("my_cpma.cfg"));
    EXPECT_EQ(converter_.targetName, "my");
}

TEST_F(MainWindowTest, DialogsStartWhereTheLastPicksWere) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "a");
    std::filesystem::create_directories(dir.path() / "b");
    const wxString cwd = wxGetCwd();
    const struct {
        int button;
        std::string answer;  // empty: cancel
        wxString folder;     // where the dialog starts
        wxString name;       // the name it proposes
    } steps[] = {
        {ID_BROWSE_SOURCE, "", cwd, ""},
        {ID_BROWSE_SOURCE, (dir.path() / "a" / "my.cfg").string(), cwd, ""},
        {ID_BROWSE_SOURCE, "", (dir.path() / "a").string(), ""},
        {ID_BROWSE_TARGET, (dir.path() / "b" / "new.cfg").string(), (dir.path() / "a").string(),
         "my_cpma.cfg"},
        {ID_BROWSE_TARGET, "", (dir.path() / "b").string(), "new.cfg"},
    };
    int step = 0;
    for (const auto& row : steps) {
        SCOPED_TRACE(testing::Message() << "step " << ++step);
        Answer(row.answer);
        Click(window_, row.button);
        EXPECT_EQ(pickerLog_.folder, row.folder);
        EXPECT_EQ(pickerLog_.name, row.name);
    }
}

TEST_F(MainWindowTest, CancelledPicksChangeNothing) {
    ScratchDir dir;
    Answer(dir.File("my.cfg"));
    Click(window_, ID_BROWSE_SOURCE);
    Answer("");
    Click(window_, ID_BROWSE_TARGET);
    Answer("");
    Click(window_, ID_BROWSE_SOURCE);
    EXPECT_EQ(pickerLog_.opens, 2);
    EXPECT_EQ(pickerLog_.saves, 1);
    EXPECT_EQ(converter_.sourcePath, dir.File("my.cfg"));
    EXPECT_EQ(converter_.targetPath, dir.File("my_cpma.cfg"));
    EXPECT_EQ(converter_.targetName, "my");
    EXPECT_EQ(window_->sourceText->GetValue().utf8_string(), dir.File("my.cfg"));
    EXPECT_EQ(window_->targetText->GetValue().utf8_string(), dir.File("my_cpma.cfg"));
}

TEST_F(MainWindowTest, ConvertWritesTheColouredReportOnce) {
    ScratchDir dir;
    WriteFile(dir.File("my.cfg"), "seta cg_drawFPS \"1\"\nseta name \"Player\"\n");
    Answer(dir.File("my.cfg"));
    Click(window_, ID_BROWSE_SOURCE);
    Click(window_, ID_CONVERT);
    ExpectReport(DoneReport("my"));
    EXPECT_TRUE(std::filesystem::exists(dir.File("my_cpma.cfg")));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "hud" / "my_hud.cfg"));

    Click(window_, ID_CONVERT);
    ExpectReport(DoneReport("my"));
}

// A destination picked by hand is written, so the report names it.
TEST_F(MainWindowTest, ReportNamesAHandPickedDestination) {
    ScratchDir dir;
    WriteFile(dir.File("my.cfg"), "seta cg_drawFPS \"1\"\n");
    Answer(dir.File("my.cfg"));
    Click(window_, ID_BROWSE_SOURCE);
    Answer(dir.File("new.cfg"));
    Click(window_, ID_BROWSE_TARGET);
    Click(window_, ID_CONVERT);
    EXPECT_TRUE(std::filesystem::exists(dir.File("new.cfg")));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "hud" / "new_hud.cfg"));
    const std::string text = LogText();
    EXPECT_NE(text.find("\\exec new in the console."), std::string::npos) << text;
    EXPECT_NE(text.find("- new.cfg file is in the baseq3 directory"), std::string::npos) << text;
    EXPECT_NE(
        text.find("- new_hud.cfg file is in the baseq3" + std::string(kFolderSeparator) + "hud"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.find("new_cpma"), std::string::npos) << text;
}

// A name of letters only: GTK, left to break it, would break it between two
// letters and draw a hyphen there. As long as a name the game can run may be
// (51 bytes, for its HUD file's path).
const std::string kLongName = "averyveryverylongconfignamethatgoesonandonforthewho";

// The whole report is in view: the pane wrapped none of its lines itself (its
// lines start where the text has line breaks), shows its first line at the
// top and its last whole, and the window holds the pane.
void ExpectWholeReportShown(_OknoGlowne* window) {
    guitest::RunFor(300);
    wxTextCtrl* pane = window->logText;
    const wxString text = pane->GetValue();
    std::vector<long> lineStarts = {0};
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') lineStarts.push_back(static_cast<long>(i) + 1);
    }
    std::vector<long> shownStarts = guitest::DisplayLineStarts(pane);
    // Below the last line the end of the text is hit.
    if (shownStarts.size() > 1 && shownStarts.back() == pane->GetLastPosition() &&
        lineStarts.back() != pane->GetLastPosition()) {
        shownStarts.pop_back();
    }
    EXPECT_EQ(shownStarts, lineStarts) << text;
    long top = -1;
    pane->HitTest(wxPoint(1, 1), &top);
    EXPECT_EQ(top, 0) << "the first line is scrolled away";
    const wxPoint last = pane->PositionToCoords(lineStarts.back());
    ASSERT_NE(last, wxDefaultPosition);
    EXPECT_LE(last.y + pane->GetCharHeight(), pane->GetClientSize().y)
        << lineStarts.size() << " lines in a pane " << pane->GetClientSize().y << " high";
    guitest::ExpectNoOverlapOrClipping(window, pane->GetParent());
    const wxRect screen = wxDisplay(window).GetClientArea();
    EXPECT_TRUE(screen.Contains(window->GetScreenRect())) << "the window leaves the screen";
}

// A report of many lines, each naming a config, as a report listing several
// files does.
std::vector<ReportSegment> ManyLineReport(int lines) {
    std::vector<ReportSegment> segments = {{ReportStyle::kNavy, "Done!\n"}};
    for (int i = 1; i <= lines; ++i) {
        segments.push_back({ReportStyle::kBlack, "- "});
        segments.push_back({ReportStyle::kNavy, "part_" + std::to_string(i) + ".cfg"});
        segments.push_back({ReportStyle::kBlack, " file is in the baseq3 directory\n"});
    }
    segments.push_back({ReportStyle::kRed, "The source does not look like a game config."});
    return segments;
}

// Every report the window writes is readable whole, at every text scale the
// suite runs at: the pane and the window grow to the report's lines.
TEST_F(MainWindowTest, ReportPaneShowsTheWholeReport) {
    const std::string name40 = "quake3-stuff__Terminator-of-the-arena-40";
    ASSERT_EQ(name40.size(), 40u);
    const struct {
        const char* what;
        std::string folder;  // below the scratch directory
        std::string source;  // empty: no source is picked
        bool exists;
    } cases[] = {
        {"done, 40-character names", "", name40 + ".cfg", true},
        {"done, a plain name", "", "osp.cfg", true},
        {"failed, a long path", name40 + "/" + name40, name40 + ".cfg", false},
        {"no source", "", "", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        ScratchDir dir;
        const std::filesystem::path folder = dir.path() / row.folder;
        std::filesystem::create_directories(folder);
        converter_.sourcePath.clear();
        converter_.targetPath.clear();
        converter_.targetName.clear();
        if (!row.source.empty()) {
            const std::string source = (folder / row.source).string();
            if (row.exists) WriteFile(source, "seta cg_drawFPS \"1\"\n");
            Answer(source);
            Click(window_, ID_BROWSE_SOURCE);
        }
        Click(window_, ID_CONVERT);
        ExpectWholeReportShown(window_);
    }
    SCOPED_TRACE("many lines");
    window_->ShowReport(ManyLineReport(12));
    ExpectWholeReportShown(window_);
}

// A name that fits a line starts one rather than being broken inside: GTK
// would break "quake3-stuff" after its hyphen.
TEST_F(MainWindowTest, ReportPaneKeepsANameThatFitsALineWhole) {
    ScratchDir dir;
    const std::string name = "quake3-stuff__Terminator";
    WriteFile(dir.File(name + ".cfg"), "seta cg_drawFPS \"1\"\n");
    Answer(dir.File(name + ".cfg"));
    Click(window_, ID_BROWSE_SOURCE);
    Click(window_, ID_CONVERT);
    const std::string text = LogText();
    wxTextCtrl* pane = window_->logText;
    const wxFont bold = SmallFont(wxFONTWEIGHT_BOLD);
    for (const std::string& whole : {name + "_cpma", name + "_cpma.cfg", name + "_hud.cfg"}) {
        int width = 0;
        pane->GetTextExtent(whole, &width, nullptr, nullptr, nullptr, &bold);
        ASSERT_LT(width, pane->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X))
            << "a shorter name is needed";
        EXPECT_NE(text.find(whole), std::string::npos) << whole << " broken in\n" << text;
    }
    ExpectWholeReportShown(window_);
}

TEST_F(MainWindowTest, ReportPaneBreaksLongNamesWithoutHyphens) {
    ScratchDir dir;
    WriteFile(dir.File(kLongName + ".cfg"), "seta cg_drawFPS \"1\"\n");
    Answer(dir.File(kLongName + ".cfg"));
    Click(window_, ID_BROWSE_SOURCE);
    Click(window_, ID_CONVERT);
    guitest::RunFor(300);

    // The pane holds the report, with line breaks put after blanks and into
    // the words too long for a line only.
    const wxString shown = window_->logText->GetValue();
    const wxString report = wxString::FromUTF8(PlainText(MakeReport(converter_.result)));
    ASSERT_NE(report.find(wxString::FromUTF8(kLongName)), wxString::npos) << report;
    int insideWords = 0;
    size_t r = 0;
    for (size_t s = 0; s < shown.size(); ++s) {
        if (r < report.size() && shown[s] == report[r]) {
            ++r;
            continue;
        }
        EXPECT_EQ(shown[s], '\n') << "at " << s;
        ASSERT_TRUE(s > 0 && s + 1 < shown.size()) << "break at " << s;
        if (shown[s - 1] == ' ') continue;
        ++insideWords;
        EXPECT_TRUE(wxIsalnum(shown[s - 1]) && wxIsalnum(shown[s + 1]))
            << "break at " << s << " not inside a word";
    }
    EXPECT_EQ(r, report.size()) << shown;
    EXPECT_GT(insideWords, 0);

    // GTK starts no line between two letters, where it would draw a hyphen.
    const std::vector<long> starts = guitest::DisplayLineStarts(window_->logText);
    ASSERT_GT(starts.size(), 5u);
    for (long start : starts) {
        if (start == 0) continue;
        EXPECT_FALSE(wxIsalpha(shown[start - 1]) && wxIsalpha(shown[start]))
            << "line starts inside \"" << shown.Mid(start - 5, 10) << "\"";
    }
    ExpectWholeReportShown(window_);
}

// Only a report taller than the screen scrolls: the window stays on the
// screen, the pane shows whole lines (after scrolling to the end, the first
// line seen is a whole one too) and its scroll bar shows.
TEST_F(MainWindowTest, ReportPaneScrollsOnlyAReportTallerThanTheScreen) {
    window_->ShowReport(ManyLineReport(300));
    wxTextCtrl* pane = window_->logText;
    guitest::RunFor(300);
    const wxRect screen = wxDisplay(window_).GetClientArea();
    EXPECT_TRUE(screen.Contains(window_->GetScreenRect()))
        << "window " << window_->GetScreenRect().height << " high on a screen " << screen.height;
    guitest::ExpectNoOverlapOrClipping(window_, pane->GetParent());
#ifdef __WXGTK3__
    // A classic scroll bar, drawn while the mouse is elsewhere.
    using GetOverlayScrolling = int (*)(void*);
    const auto overlay = reinterpret_cast<GetOverlayScrolling>(
        dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_overlay_scrolling"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay(pane->GetHandle()), 0);
#endif

    pane->ShowPosition(pane->GetLastPosition());
    guitest::RunFor(300);
    long top = 0;
    ASSERT_EQ(pane->HitTest(wxPoint(1, 0), &top), wxTE_HT_ON_TEXT);
    ASSERT_GT(top, 0) << "the report fits the pane; a longer one is needed";
    // Where the second, third and fourth lines seen begin.
    std::vector<int> edges;
    long last = top;
    for (int y = 1; edges.size() < 3 && y < pane->GetSize().y; ++y) {
        long at = 0;
        pane->HitTest(wxPoint(1, y), &at);
        if (at != last) edges.push_back(y);
        last = at;
    }
    ASSERT_EQ(edges.size(), 3u);
    const int lineHeight = edges[2] - edges[1];
    EXPECT_EQ(edges[1] - edges[0], lineHeight);
    EXPECT_EQ(edges[0], lineHeight) << "the first line seen is cut";
}

TEST_F(MainWindowTest, ConvertWithoutASourceAsksForOneAndWritesNothing) {
    ScratchDir dir;
    // Empty paths are relative ones: anything written would land here.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    Click(window_, ID_CONVERT);
    std::filesystem::current_path(before);
    ExpectReport({{kRed, "Choose the source file!"}});
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(MainWindowTest, FailedConversionReplacesTheReportWithTheErrorInRed) {
    ScratchDir dir;
    const std::string source = dir.File("gone.cfg");
    WriteFile(source, "seta cg_drawFPS \"1\"\n");
    Answer(source);
    Click(window_, ID_BROWSE_SOURCE);
    Click(window_, ID_CONVERT);
    ASSERT_EQ(LogText().rfind("Done!\n", 0), 0u);

    std::filesystem::remove(source);
    Click(window_, ID_CONVERT);
    const std::string text = LogText();
    // A path too long for a line of the pane is shown broken over lines.
    std::string joined = text;
    joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
    EXPECT_NE(joined.find("\"" + source + "\""), std::string::npos) << text;
    EXPECT_EQ(text.find("Done!"), std::string::npos) << text;
    ExpectReport({{kRed, text}});
}

// A HUD folder that cannot be made, as a "hud" that is a symbolic link to
// itself, is reported in red; the window stays.
TEST_F(MainWindowTest, AHudFolderThatLeadsNowhereIsReportedInRed) {
    ScratchDir dir;
    const std::string source = dir.File("osp.cfg");
    WriteFile(source, "seta cg_drawFPS \"1\"\n");
    std::filesystem::create_symlink("hud", dir.path() / "hud");
    Answer(source);
    Click(window_, ID_BROWSE_SOURCE);
    Click(window_, ID_CONVERT);
    const std::string text = LogText();
    // Lines of the pane break after blanks.
    std::string joined = text;
    joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
    EXPECT_NE(joined.find("it is a symbolic link that leads to no directory"), std::string::npos)
        << text;
    ExpectReport({{kRed, text}});
}

// A destination whose HUD file the game would open by a cut path is refused
// in red with nothing written; the longest name that fits converts.
TEST_F(MainWindowTest, ANameTooLongForTheGameIsRefusedInRedWithNothingWritten) {
    ScratchDir dir;
    const std::string source = dir.File("my.cfg");
    WriteFile(source, "seta cg_drawFPS \"1\"\n");
    Answer(source);
    Click(window_, ID_BROWSE_SOURCE);
    Answer(dir.File(std::string(52, 'n') + ".cfg"));
    Click(window_, ID_BROWSE_TARGET);
    Click(window_, ID_CONVERT);
    const std::string text = LogText();
    // The pane breaks a long name over lines.
    std::string joined = text;
    joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
    EXPECT_EQ(joined, DestinationNameError(converter_.targetPath, converter_.targetName));
    EXPECT_NE(joined.find("at most 51 bytes"), std::string::npos) << text;
    ExpectReport({{kRed, text}});
    const auto files = std::filesystem::directory_iterator(dir.path());
    EXPECT_EQ(std::distance(begin(files), end(files)), 1);

    Answer(dir.File(std::string(51, 'n') + ".cfg"));
    Click(window_, ID_BROWSE_TARGET);
    Click(window_, ID_CONVERT);
    EXPECT_EQ(LogText().rfind("Done!\n", 0), 0u) << LogText();
}

struct SizeCase {
    std::uintmax_t configBytes;
    bool split;  // too large for one exec: written as two parts
};

void PrintTo(const SizeCase& size, std::ostream* out) {
    *out << size.configBytes << " bytes";
}

class ConfigSizeLimitTest : public MainWindowTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(ConfigSizeLimitTest, SplitsFrom16384Bytes) {
    ScratchDir dir;
    const std::string source = dir.File("pad.cfg");
    const std::string target = dir.File("pad_cpma.cfg");
    // The CPMA section alone: what an empty source converts into.
    WriteFile(source, "");
    Answer(source);
    Click(window_, ID_BROWSE_SOURCE);
    Click(window_, ID_CONVERT);
    const std::uintmax_t section = std::filesystem::file_size(target);
    ASSERT_LT(section, GetParam().configBytes);

    WriteFile(source, CommentLines(GetParam().configBytes - section));
    Click(window_, ID_CONVERT);
    const std::string part2 = dir.File("pad_cpma_2.cfg");
    if (GetParam().split) {
        ASSERT_TRUE(std::filesystem::exists(part2));
        EXPECT_LT(std::filesystem::file_size(target), 16384u);
        EXPECT_LT(std::filesystem::file_size(part2), 16384u);
        ExpectReport(SplitReport("pad"));
    } else {
        ASSERT_EQ(std::filesystem::file_size(target), GetParam().configBytes);
        EXPECT_FALSE(std::filesystem::exists(part2));
        ExpectReport(DoneReport("pad"));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ConfigSizeLimitTest,
                         testing::Values(SizeCase{16383, false}, SizeCase{16384, true},
                                         SizeCase{20000, true}),
                         [](const testing::TestParamInfo<SizeCase>& info) {
                             return "Bytes" + std::to_string(info.param.configBytes);
                         });

TEST_F(MainWindowTest, AboutOpensOneFreshDialogPerPress) {
    std::vector<wxDialog*> seen;
    int liveAtOnce = 0;
    guitest::ModalHook hook([&](wxDialog* dialog) -> int {
        seen.push_back(dialog);
        EXPECT_NE(dynamic_cast<_DlgAbout*>(dialog), nullptr);
        EXPECT_EQ(dialog->GetParent(), window_);
        EXPECT_EQ(dialog->GetTitle(), "About Vantorix");
        int live = 0;
        for (wxWindow* top : wxTopLevelWindows) {
            if (dynamic_cast<_DlgAbout*>(top) && !wxTheApp->IsScheduledForDestruction(top)) ++live;
        }
        liveAtOnce = std::max(liveAtOnce, live);
        // The first closes with OK, the second with the close box.
        return seen.size() == 1 ? wxID_OK : wxID_CANCEL;
    });
    Click(window_, ID_ABOUT);
    Click(window_, ID_ABOUT);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(liveAtOnce, 1);
    guitest::ProcessEvents();
    for (wxWindow* top : wxTopLevelWindows) EXPECT_EQ(dynamic_cast<_DlgAbout*>(top), nullptr);
}

#ifdef __WXGTK__
// What the GTK filters of a file dialog let through, as GTK itself decides:
// for each filter its name and, for each file name, whether it is shown.
// The few GTK functions needed come from the GTK library the toolkit has loaded.
std::vector<std::pair<std::string, std::vector<bool>>> GtkFilters(
    wxFileDialog* dialog, const std::vector<std::string>& names) {
    struct FilterInfo {  // GtkFileFilterInfo
        int contains;
        const char* filename;
        const char* uri;
        const char* displayName;
        const char* mimeType;
    };
    constexpr int kDisplayName = 1 << 2;  // GTK_FILE_FILTER_DISPLAY_NAME
    struct List {                         // GSList
        void* data;
        List* next;
    };
    using ListFilters = List* (*)(void*);
    using FilterName = const char* (*)(void*);
    using Filter = int (*)(void*, const FilterInfo*);
    using FreeList = void (*)(List*);
    const auto listFilters =
        reinterpret_cast<ListFilters>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_list_filters"));
    const auto filterName =
        reinterpret_cast<FilterName>(dlsym(RTLD_DEFAULT, "gtk_file_filter_get_name"));
    const auto filter = reinterpret_cast<Filter>(dlsym(RTLD_DEFAULT, "gtk_file_filter_filter"));
    const auto freeList = reinterpret_cast<FreeList>(dlsym(RTLD_DEFAULT, "g_slist_free"));
    std::vector<std::pair<std::string, std::vector<bool>>> filters;
    if (!listFilters || !filterName || !filter || !freeList) {
        ADD_FAILURE() << "GTK's file filter functions are not loaded";
        return filters;
    }
    List* list = listFilters(dialog->GetHandle());
    for (List* item = list; item != nullptr; item = item->next) {
        std::vector<bool> shown;
        for (const std::string& name : names) {
            const FilterInfo info{kDisplayName, nullptr, nullptr, name.c_str(), nullptr};
            shown.push_back(filter(item->data, &info) != 0);
        }
        filters.emplace_back(filterName(item->data), shown);
    }
    freeList(list);
    return filters;
}
#endif

// Without a replacement the Browse buttons open the toolkit's file dialogs,
// in the folders of the paths so far.
TEST(FileDialogs, AskWithTheConfigCaptionFilterAndFolders) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "out");
    CKonwerter converter;
    auto* window = new _OknoGlowne(kMainWindowTitle, converter);
    struct Asked {
        long style;
        wxString folder;
        wxString name;
    };
    std::vector<Asked> asked;
    guitest::ModalHook hook([&](wxDialog* dialog) -> int {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        EXPECT_NE(files, nullptr);
        if (files == nullptr) return wxID_CANCEL;
        EXPECT_EQ(files->GetParent(), window);
        const bool save = files->GetWindowStyleFlag() & wxFD_SAVE;
        EXPECT_EQ(files->GetMessage(), save ? "Save config file" : "Open config file");
        EXPECT_EQ(files->GetWildcard(), save ? kSaveConfigWildcard : kConfigWildcard);
        asked.push_back({files->GetWindowStyleFlag(), files->GetDirectory(), files->GetFilename()});
#ifdef __WXGTK__
        const std::vector<std::string> names = {"a.cfg", "AUTOEXEC.CFG", "Mixed.Cfg", "notes.txt",
                                                "noext"};
        using Filters = std::vector<std::pair<std::string, std::vector<bool>>>;
        EXPECT_EQ(GtkFilters(files, names),
                  (Filters{{"Quake 3 Config (*.cfg)", {true, true, true, false, false}},
                           {"All files", {true, true, true, true, true}}}));
#endif
        return wxID_CANCEL;
    });
    // First in the working folder, then in the source's and the destination's.
    Click(window, ID_BROWSE_SOURCE);
    converter.sourcePath = dir.File("my.cfg");  // as after picks
    converter.targetPath = (dir.path() / "out" / "my_cpma.cfg").string();
    Click(window, ID_BROWSE_SOURCE);
    Click(window, ID_BROWSE_TARGET);
    EXPECT_EQ(converter.sourcePath, dir.File("my.cfg"));
    EXPECT_EQ(converter.targetPath, (dir.path() / "out" / "my_cpma.cfg").string());

    ASSERT_EQ(asked.size(), 3u);
    EXPECT_TRUE(asked[0].style & wxFD_OPEN);
    EXPECT_TRUE(asked[0].style & wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(asked[0].folder, wxGetCwd());
    EXPECT_EQ(asked[0].name, "");
    EXPECT_EQ(asked[1].folder.utf8_string(), dir.path().string());
    EXPECT_EQ(asked[1].name, "");
    EXPECT_TRUE(asked[2].style & wxFD_SAVE);
    EXPECT_TRUE(asked[2].style & wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(asked[2].folder.utf8_string(), (dir.path() / "out").string());
    EXPECT_EQ(asked[2].name, "my_cpma.cfg");

    window->Destroy();
    guitest::ProcessEvents();
}

}  // namespace
