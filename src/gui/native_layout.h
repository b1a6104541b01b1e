// Room for controls that the toolkit's theme draws larger than the fixed pixel
// layout of the windows allows for (GTK's buttons are about 34 pixels high).
#pragma once

#include <wx/bitmap.h>

#include <vector>

class wxTextCtrl;
class wxWindow;

// The picture at the window's DPI: as much larger as the layout's positions
// are, smoothed; the picture itself where the screen has 96 pixels per inch,
// and on GTK, which scales nothing.
wxBitmap ScaledForDPI(const wxWindow& window, const wxBitmap& picture);

// Sizes a control created at its default size to what its text needs in its
// own font: the text itself for a static text, the toolkit's best size otherwise.
void FitToContent(wxWindow& control);

// Makes a single-line text box at least as tall as its text needs.
void FitHeightToText(wxTextCtrl& box);

// Moves the controls, taken in order, clear of the earlier ones they overlap.
// Controls whose tops are within a few pixels of each other form a line; a
// control moves to the right of one on its line, and a line that runs into a
// control further up moves down below it as a whole. Controls that overlap
// nothing stay where the layout put them. The spaces kept between controls
// grow with the screen's DPI, as the positions do. True when anything moved.
bool ClearOverlaps(const std::vector<wxWindow*>& controls);

// Sizes the window's client area to its children: as high as they reach plus
// the margin, and as wide as they reach plus the margin but no narrower than
// it is. The height is set from the children because the window manager's
// title bar, whose height is known only once the window is on screen, would
// otherwise be taken from the fixed outer size.
void FitClientToChildren(wxWindow* window, int margin);

// True when every child of the window lies inside its client area.
bool ClientHoldsChildren(const wxWindow* window);
