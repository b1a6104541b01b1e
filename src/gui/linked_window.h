// The windows that the main window's links open (the HUD picture and the
// details): how they close, where they open and how they follow the report.
#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;
class wxWindow;

// Makes a window opened by the link `linkId` of its parent close with
// Escape and with its `close` button; once it is gone the link has the
// keyboard again, or, where the link is hidden by then, the first control of
// the parent that can take it.
void BindLinkedWindowKeys(wxTopLevelWindow& window, wxWindow& close, int linkId);

// Where a window of `size` and the main window go so that the window stands
// beside the main window on the screen's work area `area`, `gap` apart.
struct SideBySide {
    wxPoint window;
    // Where the main window goes: where it is, unless it must move for both
    // to fit.
    wxPoint main;
};

// To the right of the main window where the screen has room, else to its
// left; where neither side has room but the screen holds both, the main
// window moves aside towards the other edge. Where the screen cannot hold
// both, the window goes against the edge of the side with more room and the
// main window against the other, so that they overlap as little as they can. The window's top is
// the main window's, kept on the screen.
SideBySide PlaceSideBySide(const wxRect& main, const wxSize& size, const wxRect& area, int gap);

// Places `window` beside its parent, the main window, as PlaceSideBySide says.
void PlaceBesideParent(wxTopLevelWindow& window);

// Closes the window named `name` when one is open.
void CloseLinkedWindow(const char* name);
