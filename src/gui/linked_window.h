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

// The name of the main window's controls that a window beside it never
// covers: the path boxes and their labels.
inline constexpr const char* kKeepClearName = "keep_clear";

// Where a window opened beside the main window goes, and how large it is.
struct SideBySide {
    // Its place and size: the size asked for, or smaller where that keeps it
    // off the boxes.
    wxRect window;
    // Where the main window goes: where it is, unless it must move for both
    // to fit.
    wxPoint main;
};

// Places a window of `size`, which may be made as small as `smallest`,
// beside the main window `main` on the screen's work area `area`, `gap`
// apart: to the right of the main window where the screen has room, else to
// its left; where neither side has room but the screen holds both, the main
// window moves aside towards the other edge. Where the screen cannot hold
// both, the window goes against the edge of the side with more room and the
// main window against the other, and the window then covers as little of
// the main window as it can without ever covering `keepClear` (the path
// boxes, on the screen): below or above them, or beside them, made smaller
// where it must be and the main window moved up or down where that helps.
// Its top is the main window's where nothing else decides it, kept on the
// screen. Only where even the smallest window cannot miss the boxes does it
// cover them, as little as it can.
SideBySide PlaceSideBySide(const wxRect& main, const wxRect& keepClear, const wxSize& size,
                           const wxSize& smallest, const wxRect& area, int gap);

// Places `window` beside its parent, the main window, as PlaceSideBySide
// says, never over the parent's controls named kKeepClearName; `smallest` is
// the least size the window serves at. A smaller size is set once the window
// is on screen.
void PlaceBesideParent(wxTopLevelWindow& window, const wxSize& smallest);

// Closes the window named `name` when one is open.
void CloseLinkedWindow(const char* name);
