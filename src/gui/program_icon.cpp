// The program's icon, and the keyboard handed back.
#include "program_icon.h"

#include <wx/icon.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "ikona.xpm"

void SetProgramIcon(wxTopLevelWindow& window) {
    window.SetIcon(wxIcon(ikona_xpm));
}

void TakeBackKeyboard(wxWindow* control) {
#ifdef __WXMSW__
    if (control == nullptr) return;
    wxWindow* top = wxGetTopLevelParent(control);
    if (top == nullptr || top->IsBeingDeleted() || !top->IsShown()) return;
    top->Raise();
    // A control that is hidden or disabled by now (a link that what the
    // closed window did took away) must not have the keyboard: a disabled
    // one refuses it and leaves it where it was, perhaps with the window that
    // closed, and a hidden one takes the keys out of the player's sight. The
    // panel that holds the control passes it to the first of its own that
    // can take it.
    if (control != top && control->IsShownOnScreen() && control->IsEnabled() &&
        control->CanAcceptFocus()) {
        control->SetFocus();
    } else if (control != top && control->GetParent() != nullptr) {
        control->GetParent()->SetFocus();
    } else {
        top->SetFocus();
    }
#else
    (void)control;
#endif
}
