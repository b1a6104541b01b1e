// Room for controls that the toolkit's theme draws larger than the fixed pixel
// layout of the windows allows for (GTK's buttons are about 34 pixels high).
#pragma once

#include <vector>

class wxWindow;

// Sizes a control created at its default size to what its text needs in its
// own font: the text itself for a static text, the toolkit's best size otherwise.
void FitToContent(wxWindow& control);

// Moves each control, taken in order, clear of the earlier ones it overlaps:
// to the right of one on the same line, below one further up. A control that
// overlaps nothing stays where the layout put it.
void ClearOverlaps(const std::vector<wxWindow*>& controls);

// Sizes the window's client area to its children: as high as they reach plus
// the margin, and as wide as they reach plus the margin but no narrower than
// it is. The height is set from the children because the window manager's
// title bar, whose height is known only once the window is on screen, would
// otherwise be taken from the fixed outer size.
void FitClientToChildren(wxWindow* window, int margin);
