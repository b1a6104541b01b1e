// Room for controls that the toolkit's theme draws larger than the fixed pixel
// layout of the windows allows for (GTK's buttons are about 34 pixels high).
#pragma once

#include <wx/bitmap.h>

#include <vector>

class wxTextCtrl;
class wxWindow;

// The picture at the window's DPI: as much larger as the layout's positions
// are; the picture itself where the screen has 96 pixels per inch, and on GTK,
// which scales nothing. Where `larger`, the same picture drawn larger, is
// given, a larger size is scaled down from it, so that it stays sharp;
// otherwise the picture is scaled up, smoothed.
wxBitmap ScaledForDPI(const wxWindow& window, const wxBitmap& picture,
                      const wxBitmap& larger = wxNullBitmap);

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

// Sizes the window's client area to its children, or to those of `controls`,
// a panel filling the client area, which is sized along: as high as they
// reach plus the margin, and as wide as they reach plus the margin but no
// narrower than it is. The height is set from the children because the
// window manager's title bar, whose height is known only once the window is on
// screen, would otherwise be taken from the fixed outer size.
void FitClientToChildren(wxWindow* window, int margin, wxWindow* controls = nullptr);

// True when every child of the window lies inside its client area.
bool ClientHoldsChildren(const wxWindow* window);

// Moves a top-level window up or left as far as it takes to lie on the screen
// it is on, where it fits.
void KeepOnScreen(wxWindow* window);

// Makes the scroll bars of a multi-line text box show whenever the text is
// longer than the box; GTK's overlay scroll bars stay hidden until the mouse
// moves over the box.
void ShowScrollBarsWhenNeeded(wxTextCtrl& box);

// Makes a single-line text box show the end of its text, where a path has
// its file name, when the text is wider than the box; the whole text shows
// as the box's tooltip.
void ShowEndOfText(wxTextCtrl& box, const wxString& text);
