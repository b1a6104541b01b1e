// The windows on a desktop: where the main window opens, and the keyboard.
// The keyboard tests need a window manager to give the windows the focus;
// without one they are skipped.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "DLG_about.h"
#include "advanced_dialog.h"
#include "details_window.h"
#include "game/system_places.h"
#include "game_link.h"
#include "gui_test_util.h"
#include "hud_picture.h"
#include "oknoglowne.h"
#include "report.h"
#include "undo_link.h"

namespace {

using guitest::RunFor;
using guitest::RunUntil;

// Runs the toolkit until the window has kept its place for a while: the
// window manager may move it once more after it first appears.
void RunUntilPlaced(const wxWindow* window) {
    wxRect last = window->GetScreenRect();
    wxLongLong stillSince = wxGetLocalTimeMillis();
    RunUntil([&] {
        const wxRect now = window->GetScreenRect();
        if (now != last) {
            last = now;
            stillSince = wxGetLocalTimeMillis();
        }
        return wxGetLocalTimeMillis() - stillSince > 500;
    });
}

bool HasWindowManager() {
    return std::getenv("VANTORIX_TEST_WINDOW_MANAGER") != nullptr;
}

// Keys pressed from a timer, one a step once the step is ready for it: the
// timer runs in the loops of modal dialogs too. A step that is never ready
// stops the script, and Escape closes whatever dialog is left open, so that a
// failure cannot hang.
class KeyScript {
public:
    struct Step {
        const char* what;             // what the step waits for
        std::function<bool()> ready;  // true once the key may be pressed
        int key;                      // WXK_NONE: only wait
        int modifiers = wxMOD_NONE;
    };

    explicit KeyScript(std::vector<Step> steps) : steps_(std::move(steps)) {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
    }

    // Runs the script; the name of the step it stopped at, or "" when it ran through.
    std::string Run(const std::function<void()>& start = nullptr) {
        timer_.Start(100);
        if (start) start();
        RunUntil([this] { return done_; }, 30000);
        timer_.Stop();
        return next_ < steps_.size() ? steps_[next_].what : "";
    }

private:
    void Tick() {
        if (done_) return;
        if (next_ >= steps_.size()) {
            done_ = true;
            return;
        }
        const Step& step = steps_[next_];
        if (!step.ready()) {
            if (++waited_ > 50) {  // five seconds
                done_ = true;
                wxUIActionSimulator().Char(WXK_ESCAPE);
            }
            return;
        }
        waited_ = 0;
        ++next_;
        if (step.key != WXK_NONE) wxUIActionSimulator().Char(step.key, step.modifiers);
    }

    std::vector<Step> steps_;
    size_t next_ = 0;
    int waited_ = 0;
    bool done_ = false;
    wxTimer timer_;
};

std::string Describe(const wxWindow* window) {
    if (window == nullptr) return "nothing";
    return wxString(window->GetClassInfo()->GetClassName()).utf8_string() + " \"" +
           window->GetLabel().utf8_string() + "\" " + std::to_string(window->GetId());
}

class WindowOnDesktopTest : public testing::Test {
protected:
    void SetUp() override { window_ = new _OknoGlowne(kMainWindowTitle, converter_); }
    void TearDown() override {
        window_->Destroy();
        guitest::ProcessEvents();
    }

    CKonwerter converter_;
    _OknoGlowne* window_ = nullptr;
};

// Without a window manager and under one, on a small and on a large screen.
TEST_F(WindowOnDesktopTest, MainWindowOpensCentredOnTheScreen) {
    ASSERT_TRUE(RunUntil([&] { return window_->IsShownOnScreen(); }));
    RunUntilPlaced(window_);
    const wxRect screen = wxDisplay(window_).GetGeometry();
    const wxRect frame = window_->GetScreenRect();
    // The title bar, which the window manager draws, may shift it by a few pixels.
    constexpr int kTolerance = 16;
    const wxPoint offset =
        (frame.GetPosition() + frame.GetSize() / 2) - (screen.GetPosition() + screen.GetSize() / 2);
    EXPECT_LE(std::abs(offset.x), kTolerance)
        << "window at " << frame.x << "," << frame.y << " on a " << screen.width << "x"
        << screen.height << " screen";
    EXPECT_LE(std::abs(offset.y), kTolerance)
        << "window at " << frame.x << "," << frame.y << " on a " << screen.width << "x"
        << screen.height << " screen";
}

// Tab goes through the buttons, the links and the boxes that hold
// something, in reading order; a box reached from the keyboard has its whole
// text selected.
TEST_F(WindowOnDesktopTest, FocusStartsOnTheUpperBrowseAndTabFollowsTheReadingOrder) {
    if (!HasWindowManager()) GTEST_SKIP() << "needs a window manager to get the keyboard";
    wxWindow* const upper = window_->FindWindow(ID_BROWSE_SOURCE);
    const std::vector<const wxWindow*> buttons = {
        upper,
        window_->FindWindow(ID_BROWSE_TARGET),
        window_->FindWindow(ID_CONVERT),
        window_->FindWindow(ID_ADVANCED),
        window_->FindWindow(ID_ABOUT),
    };
    std::vector<const wxWindow*> afterConversion = buttons;
    for (const wxWindow* next :
         {window_->FindWindow(kShowHudId), window_->FindWindow(kDetailsId),
          window_->FindWindow(kUndoId), static_cast<wxWindow*>(window_->sourceText),
          static_cast<wxWindow*>(window_->targetText), static_cast<wxWindow*>(window_->logText)}) {
        afterConversion.push_back(next);
    }
    ASSERT_TRUE(RunUntil([&] { return window_->IsActive() && wxWindow::FindFocus() != nullptr; }));
    EXPECT_EQ(Describe(wxWindow::FindFocus()), Describe(upper));

    guitest::ScratchDir dir;
    guitest::WriteFile(dir.File("my.cfg"), "seta cg_drawfps \"1\"\n");
    const struct {
        const char* when;
        bool convert;
        std::vector<const wxWindow*> order;  // from the upper Browse round to it
    } cases[] = {
        {"at the start, the boxes empty", false, buttons},
        {"after a conversion", true, afterConversion},
    };
    wxUIActionSimulator keyboard;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.when);
        if (row.convert) {
            converter_.SetPaths(dir.File("my.cfg"));
            window_->sourceText->ChangeValue(wxString::FromUTF8(converter_.sourcePath));
            window_->targetText->ChangeValue(wxString::FromUTF8(converter_.targetPath));
            guitest::Click(window_, ID_CONVERT);
        }
        upper->SetFocus();
        RunUntil([&] { return wxWindow::FindFocus() == upper; });
        std::vector<const wxWindow*> order = row.order;
        order.push_back(upper);
        for (size_t i = 1; i < order.size(); ++i) {
            const wxWindow* before = wxWindow::FindFocus();
            keyboard.Char(WXK_TAB);
            RunUntil([&] { return wxWindow::FindFocus() != before; }, 2000);
            EXPECT_EQ(Describe(wxWindow::FindFocus()), Describe(order[i])) << "after Tab " << i;
            if (auto* box = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus())) {
                long from = 0;
                long to = 0;
                box->GetSelection(&from, &to);
                EXPECT_EQ(from, 0) << Describe(box);
                EXPECT_EQ(to, box->GetLastPosition()) << Describe(box);
            }
        }
    }
}

// Whether a modal dialog is open.
class OpenDialogs : public wxModalDialogHook {
public:
    OpenDialogs() { Register(); }
    bool open = false;

protected:
    int Enter(wxDialog*) override {
        open = true;
        return wxID_NONE;  // shown as always
    }
    void Exit(wxDialog*) override { open = false; }
};

// The real destination dialog asks before it accepts an existing file: Enter
// on the proposed name brings GTK's question, Escape answers it No and leaves
// the dialog open, and Enter there replaces the file.
TEST_F(WindowOnDesktopTest, DestinationDialogAsksBeforeAcceptingAnExistingFile) {
    if (!HasWindowManager()) GTEST_SKIP() << "needs a window manager to get the keyboard";
    guitest::ScratchDir dir;
    guitest::WriteFile(dir.File("mine.cfg"), "bind x \"say mine\"\n");
    // As after picking my.cfg and then mine.cfg as the destination.
    converter_.sourcePath = dir.File("my.cfg");
    converter_.targetPath = dir.File("mine.cfg");
    converter_.targetName = "mine";
    ASSERT_TRUE(RunUntil([&] { return window_->IsActive(); }));

    // The keys, a second apart once the dialog has had time to get the
    // keyboard, from a timer: it runs in GTK's own loop of the question too.
    OpenDialogs dialogs;
    const std::vector<int> keys = {WXK_RETURN, WXK_ESCAPE, WXK_RETURN, WXK_RETURN};
    std::vector<bool> openAfter;  // after each key
    size_t tick = 0;
    wxTimer keyTimer;
    keyTimer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxUIActionSimulator keyboard;
        if (tick > 1 && tick - 2 < keys.size()) openAfter.push_back(dialogs.open);
        if (tick > 0 && tick - 1 < keys.size() && dialogs.open) {
            keyboard.Char(keys[tick - 1]);
        } else if (tick > keys.size() && dialogs.open) {
            keyboard.Char(WXK_ESCAPE);  // so that a failure cannot hang
        }
        ++tick;
    });
    keyTimer.Start(1000);
    guitest::Click(window_, ID_BROWSE_TARGET);
    RunUntil([&] { return openAfter.size() == keys.size(); }, 10000);
    keyTimer.Stop();
    // Open through the question and its No, closed by the Replace.
    EXPECT_EQ(openAfter, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(converter_.targetPath, dir.File("mine.cfg"));
    EXPECT_EQ(guitest::ReadFile(dir.File("mine.cfg")), "bind x \"say mine\"\n");
}

// The open Advanced dialog, once it has the keyboard; null otherwise.
AdvancedDialog* ActiveAdvancedDialog() {
    for (wxWindow* top : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<AdvancedDialog*>(top);
        if (dialog != nullptr && dialog->IsShown() && dialog->IsActive()) return dialog;
    }
    return nullptr;
}

bool AdvancedDialogOpen() {
    for (wxWindow* top : wxTopLevelWindows) {
        if (dynamic_cast<AdvancedDialog*>(top) != nullptr && top->IsShown()) return true;
    }
    return false;
}

// Tab reaches Advanced..., Enter opens the dialog with the game in use in
// focus, Down picks the next game and Enter keeps it; Space opens it again
// and Escape keeps nothing.
TEST_F(WindowOnDesktopTest, AdvancedDialogFromTheKeyboard) {
    if (!HasWindowManager()) GTEST_SKIP() << "needs a window manager to get the keyboard";
    const wxWindow* advanced = window_->FindWindow(ID_ADVANCED);
    const auto focusOnGame = [](size_t game) {
        AdvancedDialog* dialog = ActiveAdvancedDialog();
        return dialog != nullptr && wxWindow::FindFocus() == dialog->games()[game];
    };
    const auto gameChosen = [](size_t game) {
        AdvancedDialog* dialog = ActiveAdvancedDialog();
        return dialog != nullptr && dialog->games()[game]->GetValue();
    };
    const auto focusOn = [](const wxWindow* control) {
        return [control] { return wxWindow::FindFocus() == control; };
    };
    KeyScript script({
        {"the upper Browse in focus", focusOn(window_->FindWindow(ID_BROWSE_SOURCE)), WXK_TAB},
        {"the lower Browse in focus", focusOn(window_->FindWindow(ID_BROWSE_TARGET)), WXK_TAB},
        {"Convert in focus", focusOn(window_->FindWindow(ID_CONVERT)), WXK_TAB},
        {"Advanced... in focus", focusOn(advanced), WXK_RETURN},
        {"the dialog open with the 16 KB game in focus", [&] { return focusOnGame(0); }, WXK_DOWN},
        {"ioquake3 chosen", [&] { return gameChosen(1); }, 'k', wxMOD_ALT},
        {"the copies check box cleared with Alt+K",
         [&] {
             AdvancedDialog* dialog = ActiveAdvancedDialog();
             return dialog != nullptr && !dialog->checks()[0]->GetValue();
         },
         WXK_RETURN},
        {"the dialog closed with ioquake3 and no copies kept",
         [&] {
             return !AdvancedDialogOpen() && window_->settings().conversion.execLimit == 131072 &&
                    !window_->settings().conversion.keepCopies && wxWindow::FindFocus() == advanced;
         },
         WXK_SPACE},
        {"the dialog open again with ioquake3 in focus", [&] { return focusOnGame(1); }, WXK_DOWN},
        {"one file chosen", [&] { return gameChosen(2); }, WXK_ESCAPE},
        {"the dialog closed", [] { return !AdvancedDialogOpen(); }, WXK_NONE},
    });
    ASSERT_TRUE(RunUntil([&] { return window_->IsActive(); }));
    EXPECT_EQ(script.Run(), "");
    EXPECT_EQ(window_->settings().conversion.execLimit, 131072u);
}

#ifdef __WXGTK3__
// How many pixels of the top row of the window are near the colour, as the
// display shows them. The few GDK functions needed come from the GTK library
// the toolkit has loaded.
int PixelsOnTopRow(const wxWindow* window, const wxColour& colour) {
    using RootWindow = void* (*)();
    using FromWindow = void* (*)(void*, int, int, int, int);
    using Pixels = unsigned char* (*)(const void*);
    using Channels = int (*)(const void*);
    using Unref = void (*)(void*);
    const auto root =
        reinterpret_cast<RootWindow>(dlsym(RTLD_DEFAULT, "gdk_get_default_root_window"));
    const auto fromWindow =
        reinterpret_cast<FromWindow>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_from_window"));
    const auto pixels = reinterpret_cast<Pixels>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_pixels"));
    const auto channels =
        reinterpret_cast<Channels>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_n_channels"));
    const auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    if (!root || !fromWindow || !pixels || !channels || !unref) {
        ADD_FAILURE() << "GDK's functions are not loaded";
        return -1;
    }
    const wxRect rect = window->GetScreenRect();
    void* picture = fromWindow(root(), rect.x, rect.y, rect.width, 1);
    if (picture == nullptr) return -1;
    const unsigned char* row = pixels(picture);
    const int step = channels(picture);
    int count = 0;
    for (int x = 0; x < rect.width; ++x) {
        const unsigned char* pixel = row + x * step;
        const int distance = std::abs(pixel[0] - colour.Red()) +
                             std::abs(pixel[1] - colour.Green()) +
                             std::abs(pixel[2] - colour.Blue());
        // Smoothed a little, the dots are near the colour rather than of it.
        if (distance < 100) ++count;
    }
    unref(picture);
    return count;
}
#endif

// Tab from About... reaches Show HUD and then Details, each with a ring in
// the link's navy round it while it has the focus; Enter and Space open the
// details, and Escape closes them.
TEST_F(WindowOnDesktopTest, LinksShowTheirFocusAndOpenTheDetailsFromTheKeyboard) {
    if (!HasWindowManager()) GTEST_SKIP() << "needs a window manager to get the keyboard";
    guitest::ScratchDir dir;
    guitest::WriteFile(dir.File("my.cfg"), "seta rate \"25000\"\n");
    converter_.SetPaths(dir.File("my.cfg"));
    guitest::Click(window_, ID_CONVERT);
    wxWindow* showHud = window_->FindWindow(kShowHudId);
    wxWindow* details = window_->FindWindow(kDetailsId);
    ASSERT_TRUE(showHud->IsShown() && details->IsShown());
    ASSERT_TRUE(RunUntil([&] { return window_->IsActive(); }));
    window_->FindWindow(ID_ABOUT)->SetFocus();
    RunUntil([&] { return wxWindow::FindFocus() == window_->FindWindow(ID_ABOUT); });
    const wxColour navy(0, 0, 128);
#ifdef __WXGTK3__
    RunFor(300);
    EXPECT_EQ(PixelsOnTopRow(showHud, navy), 0);
#endif

    wxUIActionSimulator keyboard;
    for (wxWindow* link : {showHud, details}) {
        SCOPED_TRACE(Describe(link));
        keyboard.Char(WXK_TAB);
        RunUntil([&] { return wxWindow::FindFocus() == link; }, 2000);
        ASSERT_EQ(Describe(wxWindow::FindFocus()), Describe(link));
#ifdef __WXGTK3__
        RunFor(300);
        // A dotted ring: every other pixel of its top edge.
        EXPECT_GE(PixelsOnTopRow(link, navy), link->GetSize().x / 3);
        const wxWindow* other = link == showHud ? details : showHud;
        EXPECT_EQ(PixelsOnTopRow(other, navy), 0);
#endif
    }

    const auto openDetails = [] {
        auto* open = dynamic_cast<DetailsFrame*>(wxWindow::FindWindowByName(kDetailsName));
        return open != nullptr && open->IsActive() && wxWindow::FindFocus() == open->text()
                   ? open
                   : nullptr;
    };
    const auto closed = [] { return wxWindow::FindWindowByName(kDetailsName) == nullptr; };
    for (int key : {WXK_RETURN, WXK_SPACE}) {
        SCOPED_TRACE(key == WXK_RETURN ? "Enter" : "Space");
        ASSERT_TRUE(
            RunUntil([&] { return window_->IsActive() && wxWindow::FindFocus() == details; }));
        keyboard.Char(key);
        EXPECT_TRUE(RunUntil([&] { return openDetails() != nullptr; }));
        keyboard.Char(WXK_ESCAPE);
        EXPECT_TRUE(RunUntil(closed));
    }
}

// Answers the put's dialogs instead of a person.
class AnsweringGameDialogs : public GameDialogs {
public:
    AnsweringGameDialogs(int choice, bool replace) : choice_(choice), replace_(replace) {}
    bool ChooseInstallation(wxWindow*, const std::vector<wxString>&, int& chosen) override {
        chosen = choice_;
        return choice_ >= 0;
    }
    ReplaceAnswer ConfirmReplaceShadowing(wxWindow*, const std::vector<wxString>&) override {
        return replace_ ? ReplaceAnswer::kReplace : ReplaceAnswer::kKeep;
    }

private:
    int choice_;
    bool replace_;
};

// Enter on Put into game leaves the keyboard with a control that shows it:
// the link while it is still offered, Details once the put has hidden it.
TEST_F(WindowOnDesktopTest, PutIntoGameFromTheKeyboardKeepsTheFocus) {
    if (!HasWindowManager()) GTEST_SKIP() << "needs a window manager to get the keyboard";
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        bool secondGame;  // a Steam library too, so that the player chooses
        int choice;       // -1 cancels the choice
        bool replace;     // the answer to replacing the file that hides ours
        int focused;      // the control with the keyboard afterwards
    } rows[] = {
        {"put, the hiding file replaced: the link hidden", false, 0, true, kDetailsId},
        {"cancelled at the choice", true, -1, true, kPutIntoGameId},
    };
    ASSERT_TRUE(RunUntil([&] { return window_->IsActive(); }));
    wxUIActionSimulator keyboard;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        guitest::ScratchDir home;
        const fs::path q3a = home.path() / ".q3a";
        fs::create_directories(q3a / "osp");
        guitest::WriteFile((q3a / "cpma" / "hud" / "my_hud.cfg").string(), "// the player's\n");
        guitest::WriteFile((q3a / "osp" / "my.cfg").string(), "seta cg_drawfps \"1\"\n");
        if (row.secondGame) {
            fs::create_directories(home.path() / "data" / "Steam" / "steamapps" / "common" /
                                   "Quake 3 Arena" / "baseq3");
        }
        FinderPlaces places = SystemFinderPlaces();
        places.home = home.path().string();
        places.dataHome = (home.path() / "data").string();
        places.programFolder.clear();
        places.workingFolder.clear();
        window_->SetGameFolders(places);
        window_->SetGameDialogs(std::make_unique<AnsweringGameDialogs>(row.choice, row.replace));
        converter_.SetPaths((q3a / "osp" / "my.cfg").string());
        guitest::Click(window_, ID_CONVERT);
        wxWindow* link = window_->FindWindow(kPutIntoGameId);
        ASSERT_TRUE(link->IsShown());
        link->SetFocus();
        ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == link; }));
        keyboard.Char(WXK_RETURN);
        wxWindow* expected = window_->FindWindow(row.focused);
        RunUntil([&] { return wxWindow::FindFocus() == expected; }, 2000);
        RunFor(200);
        EXPECT_EQ(Describe(wxWindow::FindFocus()), Describe(expected));
        EXPECT_EQ(link->IsShown(), row.focused == kPutIntoGameId);
    }
}

// After Tab leaves a path box, a path longer than the box shows its end,
// where the file's name is.
TEST_F(WindowOnDesktopTest, PathBoxesShowTheEndOfALongPathWhenTheFocusLeaves) {
    if (!HasWindowManager()) GTEST_SKIP() << "needs a window manager to get the keyboard";
    ASSERT_TRUE(RunUntil([&] { return window_->IsActive(); }));
    const std::string folder =
        "/games/Quake III Arena/a folder with a long name/another folder/osp/";
    window_->sourceText->ChangeValue(wxString::FromUTF8(folder + "my.cfg"));
    window_->targetText->ChangeValue(wxString::FromUTF8(folder + "my_cpma.cfg"));
    window_->ShowReport({{ReportStyle::kNavy, "Done!"}});
    wxUIActionSimulator keyboard;
    for (wxTextCtrl* box : {window_->sourceText, window_->targetText}) {
        SCOPED_TRACE(box->GetValue().utf8_string());
        ASSERT_GT(box->GetTextExtent(box->GetValue()).x, box->GetClientSize().x);
        box->SetFocus();
        ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == box; }));
        RunFor(100);
        keyboard.Char(WXK_TAB);
        ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() != box; }));
        RunFor(200);
        EXPECT_EQ(box->GetInsertionPoint(), box->GetLastPosition());
#ifdef __WXGTK3__
        // How far GTK has scrolled the text: the width of what is hidden at its start.
        using GetProperty = void (*)(void*, const char*, ...);
        const auto get = reinterpret_cast<GetProperty>(dlsym(RTLD_DEFAULT, "g_object_get"));
        ASSERT_NE(get, nullptr);
        int scrolled = -1;
        get(box->GetConnectWidget(), "scroll-offset", &scrolled, nullptr);
        const int hidden = box->GetTextExtent(box->GetValue()).x - box->GetClientSize().x;
        EXPECT_GE(scrolled, hidden / 2) << "scrolled " << scrolled << " of " << hidden;
#endif
    }
}

TEST_F(WindowOnDesktopTest, AboutOpensWithOkInFocusAndEnterPressesIt) {
    if (!HasWindowManager()) GTEST_SKIP() << "needs a window manager to get the keyboard";
    ASSERT_TRUE(RunUntil([&] { return window_->IsActive(); }));
    auto* dialog = new _DlgAbout(window_);
    std::string focused;
    // Ends the dialog should Enter not do it, so that a failure cannot hang.
    wxTimer giveUp;
    giveUp.Bind(wxEVT_TIMER, [dialog](wxTimerEvent&) { dialog->EndModal(wxID_CANCEL); });
    dialog->CallAfter([&] {
        RunUntil([&] { return dialog->IsActive() && wxWindow::FindFocus() != nullptr; });
        focused = Describe(wxWindow::FindFocus());
        giveUp.StartOnce(5000);
        wxUIActionSimulator().Char(WXK_RETURN);
    });
    const int result = dialog->ShowModal();
    giveUp.Stop();
    EXPECT_EQ(focused, Describe(dialog->FindWindow(wxID_OK)));
    EXPECT_EQ(result, wxID_OK);
    dialog->Destroy();
}

// A box that the focus leaves drops its selection: the report's colours
// show again once Tab has passed through it.
TEST_F(WindowOnDesktopTest, BoxesDropTheirSelectionWhenTheFocusLeaves) {
    if (!HasWindowManager()) GTEST_SKIP() << "needs a window manager to get the keyboard";
    ASSERT_TRUE(RunUntil([&] { return window_->IsActive(); }));
    window_->sourceText->ChangeValue("/games/osp/my.cfg");
    window_->targetText->ChangeValue("/games/osp/my_cpma.cfg");
    window_->ShowReport({{ReportStyle::kNavy, "Done!\n"}, {ReportStyle::kRed, "Now type"}});
    const auto selected = [](const wxTextCtrl* box) {
        long from = 0;
        long to = 0;
        box->GetSelection(&from, &to);
        return to > from;
    };
    wxWindow* browse = window_->FindWindow(ID_BROWSE_SOURCE);
    for (wxTextCtrl* box : {window_->sourceText, window_->targetText, window_->logText}) {
        SCOPED_TRACE(box == window_->logText ? "report" : box->GetValue().utf8_string());
        box->SetFocus();
        ASSERT_TRUE(RunUntil([&] { return selected(box); }));
        browse->SetFocus();
        ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == browse; }));
        RunFor(100);
        EXPECT_FALSE(selected(box));
    }
}

// About's own function shows the dialog, modal, over the window.
TEST_F(WindowOnDesktopTest, ShowAboutDialogShowsItModal) {
    int shown = 0;
    guitest::ModalHook hook([&](wxDialog* dialog) -> int {
        ++shown;
        EXPECT_EQ(dialog->GetTitle(), "About Vantorix");
        EXPECT_EQ(dialog->GetParent(), window_);
        return wxID_OK;
    });
    ShowAboutDialog(window_);
    EXPECT_EQ(shown, 1);
}

}  // namespace
