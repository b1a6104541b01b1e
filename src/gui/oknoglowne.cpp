// The main window and its button handlers.
#include "oknoglowne.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/icon.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

#include "CKonwerter.h"
#include "DLG_about.h"
#include "ikona.xpm"
#include "logo.xpm"
#include "native_layout.h"
#include "report.h"
#include "small_font.h"

namespace {

// The text style of one report segment: its colour, in the report's font.
wxTextAttr ReportAttr(ReportStyle style, const wxFont& font) {
    wxColour colour;
    switch (style) {
        case ReportStyle::Red:
            colour.Set(200, 0, 0);
            break;
        case ReportStyle::Black:
            colour.Set(0, 0, 0);
            break;
        case ReportStyle::Navy:
            colour.Set(0, 0, 128);
            break;
    }
    return wxTextAttr(colour, wxNullColour, font);
}

}  // namespace

_OknoGlowne::_OknoGlowne(const wxString& title, CKonwerter& converter)
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(393, 270),
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      converter_(converter),
      filePicker_(std::make_unique<DialogFilePicker>()) {
    SetIcon(wxIcon(ikona_xpm));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));
    Centre(wxBOTH);
    Show(true);

    const wxFont font = SmallFont();
    // Set on the frame too, so the controls are measured in it from the start.
    SetFont(font);
    auto* logo = new wxStaticBitmap(this, wxID_STATIC, wxBitmap(logo_xpm), wxPoint(1, 2));

    auto* sourceLabel = new wxStaticText(this, wxID_ANY, "Source file:", wxPoint(10, 55));
    sourceLabel->SetFont(font);
    auto* browseSource = new wxButton(this, ID_BROWSE_SOURCE, "Browse", wxPoint(300, 70));
    browseSource->SetFont(font);
    sourceText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(10, 72), wxSize(275, 20),
                                wxTE_READONLY);
    sourceText->SetFont(font);

    auto* targetLabel = new wxStaticText(this, wxID_ANY, "Destination file:", wxPoint(10, 105));
    targetLabel->SetFont(font);
    auto* browseTarget = new wxButton(this, ID_BROWSE_TARGET, "Browse", wxPoint(300, 120));
    browseTarget->SetFont(font);
    targetText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(10, 122), wxSize(275, 20),
                                wxTE_READONLY);
    targetText->SetFont(font);

    auto* convert = new wxButton(this, ID_CONVERT, "Convert", wxPoint(10, 147));
    convert->SetFont(font);
    auto* advanced = new wxButton(this, ID_ADVANCED, "Advanced...", wxPoint(100, 147));
    advanced->Disable();
    advanced->SetFont(font);
    auto* about = new wxButton(this, ID_ABOUT, "About...", wxPoint(193, 147));
    about->SetFont(font);

    logText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(10, 175), wxSize(366, 60),
                             wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH);
    logText->SetFont(font);
    logText->SetBackgroundColour(wxColour(200, 200, 200));

    // Where the theme's buttons are larger than the layout allows for, move
    // the bottom row apart and the report pane down, and fit the window around them.
    const std::vector<wxWindow*> defaultSized = {
        sourceLabel, targetLabel, browseSource, browseTarget, convert, advanced, about};
    for (wxWindow* control : defaultSized) FitToContent(*control);
    ClearOverlaps({logo, sourceLabel, browseSource, sourceText, targetLabel, browseTarget,
                   targetText, convert, advanced, about, logText});
    // The success report takes seven or eight lines at this width; where the theme's
    // lines are taller than the layout allows for, the pane grows to show them all.
    constexpr int kReportLines = 8;
    const int reportHeight = logText->GetCharHeight() * kReportLines + 10;
    logText->SetSize(logText->GetSize().x, std::max(logText->GetSize().y, reportHeight));
    FitClientToChildren(this, 8);
    Centre(wxBOTH);
    Refresh();
}

void _OknoGlowne::SetFilePicker(std::unique_ptr<FilePicker> picker) {
    filePicker_ = std::move(picker);
}

void _OknoGlowne::OnBrowse1(wxCommandEvent&) {
    wxString path;
    if (!filePicker_->PickOpen(this, path)) return;
    const std::string source(path.utf8_str());
    converter_.sourcePath = source;
    sourceText->SetValue(path);
    converter_.targetPath = DerivedTargetPath(source);
    targetText->SetValue(wxString::FromUTF8(converter_.targetPath));
    converter_.targetName = BaseNameOf(source);
}

void _OknoGlowne::OnBrowse2(wxCommandEvent&) {
    if (converter_.sourcePath.empty()) return;
    wxString path;
    if (!filePicker_->PickSave(this, path)) return;
    const std::string target(path.utf8_str());
    converter_.targetPath = target;
    targetText->SetValue(path);
    converter_.targetName = BaseNameOf(target);
}

void _OknoGlowne::OnConvert(wxCommandEvent&) {
    converter_.Parsuj();
    const Report report = MakeReport(converter_);
    const wxFont bold = SmallFont(wxFONTWEIGHT_BOLD);
    logText->Clear();
    for (const ReportSegment& segment : report.segments) {
        logText->SetDefaultStyle(ReportAttr(segment.style, bold));
        logText->AppendText(wxString::FromUTF8(segment.text));
    }
    // The pane scrolls along while text is appended; bring back its first
    // lines, which say what to type in the console.
    logText->ShowPosition(0);
}

// There are no advanced settings yet; the button stays disabled.
void _OknoGlowne::OnAdvanced(wxCommandEvent&) {}

void _OknoGlowne::OnAbout(wxCommandEvent&) {
    auto* dialog = new _DlgAbout(this);
    dialog->ShowModal();
    dialog->Destroy();
}

// clang-format off
wxBEGIN_EVENT_TABLE(_OknoGlowne, wxFrame)
    EVT_BUTTON(ID_BROWSE_SOURCE, _OknoGlowne::OnBrowse1)
    EVT_BUTTON(ID_BROWSE_TARGET, _OknoGlowne::OnBrowse2)
    EVT_BUTTON(ID_CONVERT,       _OknoGlowne::OnConvert)
    EVT_BUTTON(ID_ADVANCED,      _OknoGlowne::OnAdvanced)
    EVT_BUTTON(ID_ABOUT,         _OknoGlowne::OnAbout)
wxEND_EVENT_TABLE()
