// Links followed from the keyboard, with a focus ring.
#include "keyboard_link.h"

#include <wx/dcclient.h>
#include <wx/pen.h>

#include <algorithm>

#include "report_colours.h"
#include "small_font.h"

KeyboardLink::KeyboardLink(wxWindow* parent, wxWindowID id, const wxString& label,
                           const wxString& url)
    : wxGenericHyperlinkCtrl(parent, id, label, url, wxDefaultPosition, wxDefaultSize,
                             wxHL_ALIGN_CENTRE | wxBORDER_NONE) {
    SetFont(SmallFont());
    // The report's navy, and its red under the mouse.
    SetNormalColour(ReportColour(ReportStyle::kNavy));
    SetVisitedColour(ReportColour(ReportStyle::kNavy));
    SetHoverColour(ReportColour(ReportStyle::kRed));
    // Room for the ring beside the text; above and below, the font's own
    // leading is room enough, and the link stays as tall as a label.
    const wxSize text = GetBestSize();
    const int space = FromDIP(kLinkRingSpace);
    SetInitialSize(wxSize(text.x + 2 * space, text.y));
    Bind(wxEVT_PAINT, &KeyboardLink::OnPaint, this);
    // Enter is taken before the window's own keys: on Windows the dialog
    // navigation would otherwise press the button whose identifier is IDOK
    // (1), the lower Browse.
    Bind(wxEVT_CHAR_HOOK, &KeyboardLink::OnCharHook, this);
    Bind(wxEVT_KEY_UP, &KeyboardLink::OnKeyUp, this);
    // An Enter that goes up elsewhere follows nothing.
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        enterDown_ = false;
        event.Skip();
    });
}

void KeyboardLink::Follow() {
    wxHyperlinkEvent follow(this, GetId(), GetURL());
    HandleWindowEvent(follow);
}

void KeyboardLink::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    const wxSize text = dc.GetTextExtent(GetLabel());
    const wxSize size = GetClientSize();
    dc.DrawText(GetLabel(), (size.x - text.x) / 2, (size.y - text.y) / 2);
    // GTK's themes draw nothing for the toolkit's own focus ring of a link.
    if (HasFocus()) {
        dc.SetPen(wxPen(GetForegroundColour(), 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(wxRect(size));
    }
}

namespace {

bool IsEnter(const wxKeyEvent& event) {
    return event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
}

}  // namespace

void KeyboardLink::OnCharHook(wxKeyEvent& event) {
    // Taken here, the key goes no further (on Windows the hook that sends
    // this event drops it); the link is followed when it is released. A
    // window or a question opened while the key is still down would get it:
    // under Wine the very key that is being handled, and its Enter would
    // press the question's default button.
    if (IsEnter(event)) {
        enterDown_ = true;
    } else {
        event.Skip();
    }
}

void KeyboardLink::OnKeyUp(wxKeyEvent& event) {
    if (IsEnter(event) && enterDown_) {
        enterDown_ = false;
        // Once the key's own event is handled.
        CallAfter(&KeyboardLink::Follow);
        return;
    }
    event.Skip();
}

void PlaceLinksOnLine(const std::vector<wxWindow*>& links, const wxRect& line, int left,
                      int right) {
    if (links.empty()) return;
    const int gap = links.front()->FromDIP(kLinkGap);
    int width = -gap;
    for (const wxWindow* link : links) width += link->GetSize().x + gap;
    // Where large text leaves them no room before `right`, they start at `left`.
    int x = std::max(left, right + 1 - width);
    for (wxWindow* link : links) {
        const wxSize size = link->GetSize();
        link->Move(x, line.y + (line.height - size.y) / 2);
        x += size.x + gap;
    }
}
