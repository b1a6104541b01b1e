// The windows on a desktop: where the main window opens, and the keyboard.
// The keyboard tests need a window manager to give the windows the focus;
// without one they are skipped.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "DLG_about.h"
#include "gui_test_util.h"
#include "oknoglowne.h"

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

TEST_F(WindowOnDesktopTest, FocusStartsOnTheUpperBrowseAndTabFollowsTheReadingOrder) {
    if (!HasWindowManager()) GTEST_SKIP() << "needs a window manager to get the keyboard";
    const std::vector<const wxWindow*> order = {
        window_->FindWindow(ID_BROWSE_SOURCE),
        window_->FindWindow(ID_BROWSE_TARGET),
        window_->FindWindow(ID_CONVERT),
        window_->FindWindow(ID_ABOUT),
        window_->sourceText,
        window_->targetText,
        window_->logText,
        window_->FindWindow(ID_BROWSE_SOURCE),
    };
    ASSERT_TRUE(RunUntil([&] { return window_->IsActive() && wxWindow::FindFocus() != nullptr; }));
    EXPECT_EQ(Describe(wxWindow::FindFocus()), Describe(order.front()));

    wxUIActionSimulator keyboard;
    for (size_t i = 1; i < order.size(); ++i) {
        const wxWindow* before = wxWindow::FindFocus();
        keyboard.Char(WXK_TAB);
        RunUntil([&] { return wxWindow::FindFocus() != before; }, 2000);
        EXPECT_EQ(Describe(wxWindow::FindFocus()), Describe(order[i])) << "after Tab " << i;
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

}  // namespace
