// The main window's boxes that show the paths and the report.
#pragma once

#include <wx/textctrl.h>

// A read-only text box that the keyboard reaches the same way on every
// platform: Tab stops at it while it holds text, and not while it is empty
// (Windows would pass over a single-line one, and stop at an empty
// multi-line one that shows nothing of the focus). The focus arriving other
// than by a click selects the whole text, which shows where the focus is and
// is ready to be copied; the selection goes with the focus, and a single-line
// box then shows the end of its text again.
class ReadOnlyBox : public wxTextCtrl {
public:
    // `style` adds to wxTE_READONLY.
    ReadOnlyBox(wxWindow* parent, const wxPoint& position, const wxSize& size, long style = 0);

    bool AcceptsFocusFromKeyboard() const override;

    // Scrolls the text to its end, where a path has its file name, with the
    // caret there; not while the box has the focus.
    void ShowEnd();

private:
    // Whether the mouse button went down on the box since the toolkit last
    // ran its queued calls: the focus then comes from the click.
    bool clicked_ = false;
};
