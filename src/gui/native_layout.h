// Room for controls that the toolkit's theme draws larger than the fixed pixel
// layout of the windows allows for (GTK's buttons are about 34 pixels high).
#pragma once

#include <vector>

class wxWindow;

// Sizes a control created at its default size to what its text needs in its
// own font: the text itself for a static text, the toolkit's best size otherwise.
void FitToContent(wxWindow* control);

// Moves each control, taken in order, clear of the earlier ones it overlaps:
// to the right of one on the same line, below one further up. A control that
// overlaps nothing stays where the layout put it.
void ClearOverlaps(const std::vector<wxWindow*>& controls);

// Grows the window's client area, never shrinks it, so that every child lies
// inside it with the given margin on the right and at the bottom.
void GrowClientToChildren(wxWindow* window, int margin);
