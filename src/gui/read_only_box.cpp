// Read-only boxes reached from the keyboard.
#include "read_only_box.h"

ReadOnlyBox::ReadOnlyBox(wxWindow* parent, const wxPoint& position, const wxSize& size, long style)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, position, size, wxTE_READONLY | style) {
    // A click puts the caret where it is; the focus comes with the click.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        clicked_ = true;
        CallAfter([this] { clicked_ = false; });
        event.Skip();
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        // Once the toolkit has placed the caret as it does for a new focus.
        if (!clicked_) CallAfter([this] { SelectAll(); });
        event.Skip();
    });
    // Left selected, the whole text would stay highlighted, and the report's
    // colours hidden, while the focus is elsewhere.
    // A path box then shows the end of its path again, where the file's
    // name is: the toolkit leaves it scrolled to where the selection began.
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        SelectNone();
        if (!IsMultiLine()) CallAfter([this] { ShowEnd(); });
        event.Skip();
    });
}

bool ReadOnlyBox::AcceptsFocusFromKeyboard() const {
    return !IsEmpty();
}

void ReadOnlyBox::ShowEnd() {
    if (HasFocus()) return;
    SetInsertionPointEnd();
    ShowPosition(GetLastPosition());
}
