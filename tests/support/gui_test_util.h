// Helpers of the window tests: a scripted file picker, button clicks, scratch files.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "advanced_dialog.h"
#include "file_picker.h"
#include "scratch_files.h"

namespace guitest {

// Answers the Browse buttons from a queue instead of a person.
class ScriptedPicker : public FilePicker {
public:
    struct Log {
        int opens = 0;
        int saves = 0;
        // Where the last dialog would have started, and the name it proposed.
        wxString folder;
        wxString name;
        // The files the player was asked whether to replace.
        std::vector<wxString> replaceAsked;
    };

    // `replies` answers the questions whether to replace a file; none left
    // means No.
    ScriptedPicker(Log* log, std::deque<wxString>* answers, std::deque<bool>* replies = nullptr)
        : log_(log), answers_(answers), replies_(replies) {}

    bool PickOpen(wxWindow*, const wxString& folder, wxString& path) override {
        ++log_->opens;
        log_->folder = folder;
        log_->name.clear();
        return Answer(path);
    }
    bool PickSave(wxWindow*, const wxString& folder, const wxString& name,
                  wxString& path) override {
        ++log_->saves;
        log_->folder = folder;
        log_->name = name;
        return Answer(path);
    }
    bool ConfirmReplace(wxWindow*, const wxString& path) override {
        log_->replaceAsked.push_back(path);
        if (replies_ == nullptr || replies_->empty()) return false;
        const bool reply = replies_->front();
        replies_->pop_front();
        return reply;
    }

private:
    // An empty answer stands for Cancel.
    bool Answer(wxString& path) {
        if (answers_->empty()) return false;
        const wxString answer = answers_->front();
        answers_->pop_front();
        if (answer.empty()) return false;
        path = answer;
        return true;
    }

    Log* log_;
    std::deque<wxString>* answers_;
    std::deque<bool>* replies_;
};

// Answers the Advanced... button instead of a person: each answer changes
// the settings it is shown and says whether the player pressed OK; none
// left means Cancel.
class ScriptedSettingsEditor : public SettingsEditor {
public:
    using Answer = std::function<bool(Settings&)>;
    struct Log {
        int edits = 0;
        // The settings the last dialog would have shown.
        Settings shown;
    };

    ScriptedSettingsEditor(Log* log, std::deque<Answer>* answers) : log_(log), answers_(answers) {}

    bool Edit(wxWindow*, Settings& settings) override {
        ++log_->edits;
        log_->shown = settings;
        if (answers_->empty()) return false;
        Answer answer = answers_->front();
        answers_->pop_front();
        Settings edited = settings;
        if (!answer(edited)) return false;
        settings = edited;
        return true;
    }

private:
    Log* log_;
    std::deque<Answer>* answers_;
};

// Collects the errors, warnings and messages logged while it lives: what the
// toolkit would have shown the player.
class LogCapture : public wxLog {
public:
    LogCapture() : previous_(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> messages;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override {
        if (level <= wxLOG_Message) messages.push_back(message.utf8_string());
    }

private:
    wxLog* previous_;
};

// Handles a modal dialog in place of the person in front of it.
template <typename Handler>
class ModalHook : public wxModalDialogHook {
public:
    explicit ModalHook(Handler handler) : handler_(std::move(handler)) { Register(); }

protected:
    int Enter(wxDialog* dialog) override { return handler_(dialog); }

private:
    Handler handler_;
};

// Presses a button the way a click does: the event starts at the button.
inline void Click(wxWindow* window, int id) {
    wxWindow* button = window->FindWindow(id);
    ASSERT_NE(button, nullptr) << "no button " << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->HandleWindowEvent(event);
}

// Lets the toolkit run what it queued: pending events and deferred deletes.
inline void ProcessEvents() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// Runs the toolkit until `done` holds, for at most `timeoutMs`; true when it held.
template <typename Condition>
bool RunUntil(Condition done, int timeoutMs = 5000) {
    const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
    while (!done()) {
        if (wxGetLocalTimeMillis() > end) return false;
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return true;
}

// Runs the toolkit for a while, so that it lays out and draws what changed.
inline void RunFor(int milliseconds) {
    RunUntil([] { return false; }, milliseconds);
}

// Where each line that a multi-line text control shows begins, as positions
// in its text: the lines as the toolkit wrapped them.
inline std::vector<long> DisplayLineStarts(const wxTextCtrl* text) {
    std::vector<long> starts;
    const int bottom = text->GetCharHeight() * (text->GetNumberOfLines() * 4 + 8);
    for (int y = 0; y < bottom; ++y) {
        long at = 0;
        text->HitTest(wxPoint(1, y), &at);
        if (starts.empty() || at != starts.back()) starts.push_back(at);
    }
    return starts;
}

// No child of the window, or of `controls`, a panel that fills the window's
// client area, lies over another or outside that client area.
inline void ExpectNoOverlapOrClipping(const wxWindow* window, const wxWindow* controls = nullptr) {
    const wxRect client(window->GetClientSize());
    if (controls != nullptr) {
        EXPECT_EQ(controls->GetRect(), client);
    }
    const wxWindowList& children = (controls ? controls : window)->GetChildren();
    for (auto a = children.begin(); a != children.end(); ++a) {
        const wxRect rect = (*a)->GetRect();
        EXPECT_TRUE(client.Contains(rect)) << (*a)->GetLabel();
        for (auto b = std::next(a); b != children.end(); ++b) {
            EXPECT_FALSE(rect.Intersects((*b)->GetRect()))
                << (*a)->GetLabel() << " overlaps " << (*b)->GetLabel();
        }
    }
}

// A directory of its own for one test, removed afterwards.
class ScratchDir : public scratch::ScratchDir {
public:
    ScratchDir() : scratch::ScratchDir("vantorix-gui") {}
    std::string File(const std::string& name) const { return *this / name; }
};

using scratch::ReadFile;
using scratch::WriteFile;

// Comment lines of `bytes` bytes in all, which a conversion copies into the
// destination config as they are.
inline std::string CommentLines(size_t bytes) {
    std::string text;
    while (bytes > 0) {
        size_t line = std::min<size_t>(bytes, 400);
        if (bytes - line > 0 && bytes - line < 3) line -= 3;  // "//\n" is the shortest line
        text += "//" + std::string(line - 3, 'x') + "\n";
        bytes -= line;
    }
    return text;
}

}  // namespace guitest
