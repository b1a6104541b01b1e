// The About dialog.
#include "DLG_about.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "about_details.h"
#include "ikona.xpm"
#include "ikona_2x.xpm"
#include "native_layout.h"
#include "pl.xpm"
#include "program_icon.h"
#include "small_font.h"
#include "version.h"

namespace {

// The positions are those of a screen of 96 pixels per inch; every helper
// moves its control to the same place at the dialog's DPI.

// How high a line of the dialog's text is in the layout, at 96 DPI.
constexpr int kLayoutLineHeight = 14;

wxStaticText* AddText(wxWindow* parent, const wxString& text, const wxPoint& at,
                      wxFontWeight weight = wxFONTWEIGHT_NORMAL) {
    auto* control = new wxStaticText(parent, wxID_STATIC, text, parent->FromDIP(at));
    control->SetFont(SmallFont(weight));
    FitToContent(*control);
    return control;
}

// The generic link control, because the native GTK one keeps the theme's
// colours whatever is set.
wxGenericHyperlinkCtrl* AddLink(wxWindow* parent, const wxString& label, const wxString& url,
                                const wxPoint& at) {
    auto* link = new wxGenericHyperlinkCtrl(parent, wxID_STATIC, label, url, parent->FromDIP(at),
                                            wxDefaultSize, wxHL_DEFAULT_STYLE);
    link->SetNormalColour(wxColour(0, 0, 255));
    link->SetVisitedColour(wxColour(0, 0, 255));
    link->SetHoverColour(wxColour(255, 0, 0));
    link->SetFont(SmallFont(wxFONTWEIGHT_NORMAL, true));
    FitToContent(*link);
    return link;
}

wxButton* AddButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& at) {
    auto* button = new wxButton(parent, id, label, parent->FromDIP(at));
    button->SetFont(SmallFont());
    FitToContent(*button);
    return button;
}

wxStaticBitmap* AddPicture(wxWindow* parent, const wxBitmap& picture, const wxPoint& at,
                           const wxBitmap& larger = wxNullBitmap) {
    return new wxStaticBitmap(parent, wxID_STATIC, ScaledForDPI(*parent, picture, larger),
                              parent->FromDIP(at));
}

}  // namespace

_DlgAbout::_DlgAbout(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "About Vantorix", wxDefaultPosition,
               FromDIP(wxSize(200, 200), parent), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    SetProgramIcon(*this);
    // Set on the dialog too, so the controls are measured in it from the start.
    SetFont(SmallFont());
    const wxString mailto = "mailto:";
    std::vector<wxWindow*> controls = {
        AddPicture(this, wxBitmap(ikona_xpm), wxPoint(5, 5), wxBitmap(ikona_2x_xpm)),
        AddText(this, wxString::Format("%s\nver. %s", kProgramName, kProgramVersion),
                wxPoint(40, 5)),
        AddLink(this, kAuthorWebSite, kAuthorWebSite, wxPoint(40, 33)),
        AddText(this, "Author:", wxPoint(10, 60)),
        AddPicture(this, wxBitmap(pl_xpm), wxPoint(50, 60)),
        AddText(this, kAuthorNick, wxPoint(72, 60), wxFONTWEIGHT_BOLD),
        AddText(this, wxString(" (") + kAuthorNickLower + ")", wxPoint(126, 60)),
        AddText(this, "e-mail:", wxPoint(10, 74)),
        AddLink(this, kAuthorEmail, mailto + kAuthorEmail, wxPoint(44, 74)),
        AddText(this, "Thanks for help to:", wxPoint(10, 100)),
        AddPicture(this, wxBitmap(pl_xpm), wxPoint(10, 114)),
        AddText(this, kHelperNick, wxPoint(32, 114), wxFONTWEIGHT_BOLD),
        AddLink(this, kHelperEmail, mailto + kHelperEmail, wxPoint(100, 114)),
    };
    wxButton* ok = AddButton(this, wxID_OK, "OK", wxPoint(60, 140));
    controls.push_back(ok);
    // The dialog opens with OK in focus, and Enter presses it.
    ok->SetDefault();
    ok->SetFocus();
    // Larger text than the layout's moves every row down by as much as the
    // rows above it grew, so that the blank lines between the groups stay.
    const double grown =
        std::max(1.0, static_cast<double>(GetCharHeight()) / FromDIP(kLayoutLineHeight));
    for (wxWindow* control : controls) {
        const wxPoint at = control->GetPosition();
        control->Move(at.x, static_cast<int>(std::lround(at.y * grown)));
    }
    // Where the theme's texts and links are wider than the layout allows for,
    // move them apart and fit the dialog around them.
    ClearOverlaps(controls);
    FitClientToChildren(this, FromDIP(8));
    // OK in the middle, as in the layout, however wide the texts made the dialog.
    ok->Move((GetClientSize().x - ok->GetSize().x) / 2, ok->GetPosition().y);
}

void ShowAboutDialog(wxWindow* parent) {
    _DlgAbout dialog(parent);
    dialog.ShowModal();
}
