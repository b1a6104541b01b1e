// The main window's links: followed from the keyboard as from the mouse,
// with a ring round them while they have the focus.
#pragma once

#include <wx/hyperlink.h>
// The generic link after the common one, whose class it derives from.
#include <wx/generic/hyperlink.h>

#include <vector>

// A link drawn as text in the window's font, taking the keyboard focus on
// GTK and on Windows alike. While it has the focus a dotted ring in its
// colour goes round it; Enter follows it as Space does, as a button's Enter
// presses it. Enter follows it once the key is released, so that neither the
// key nor its repeats reach a question the link opens, and answer it.
class KeyboardLink : public wxGenericHyperlinkCtrl {
public:
    KeyboardLink(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& url);

    // Follows the link, as a click, Enter or Space does.
    void Follow();

private:
    void OnPaint(wxPaintEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);

    // Whether Enter went down while the link had the focus and is not yet up.
    bool enterDown_ = false;
};

// The room between a link's text and its focus ring on either side, at 96 DPI.
inline constexpr int kLinkRingSpace = 2;
// The room between two links side by side, at 96 DPI.
inline constexpr int kLinkGap = 6;

// Puts the links side by side on a line of the window, centred on its height
// and the last ending at `right`, or, where they are wider than the room
// between `left` and `right`, starting at `left`.
void PlaceLinksOnLine(const std::vector<wxWindow*>& links, const wxRect& line, int left, int right);
