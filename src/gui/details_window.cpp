// The account of the last conversion: its window and the link that opens it.
#include "details_window.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "details_text.h"
#include "keyboard_link.h"
#include "linked_window.h"
#include "naming.h"
#include "report_colours.h"

namespace {

// The explanation's lines are at most this many columns wide.
constexpr int kColumns = 80;
// The columns the explanation's names and values take: the window opened
// beside the main window is made no narrower.
constexpr int kServingColumns = 48;
// The least size of the text, once the window is on screen, at 96 DPI.
const wxSize kSmallestText(200, 100);
// The largest part of the screen's height the window takes at first.
constexpr double kScreenPart = 0.7;

// The font of the explanation: fixed width, the size of the system's own text.
wxFont DetailsFont(bool bold) {
    wxFontInfo info(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize());
    info.Family(wxFONTFAMILY_TELETYPE);
    if (bold) info.Bold();
    return wxFont(info);
}

std::string TitleOf(const ConversionResult& result) {
    return "Details: " + FileNameOf(result.Config());
}

}  // namespace

DetailsFrame::DetailsFrame(wxWindow* parent, const ConversionResult& result,
                           const ConversionAccount& account)
    : LinkedFrame(parent, kDetailsId, wxString::FromUTF8(TitleOf(result)), kDetailsName) {
    text_ = new wxTextCtrl(panel(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_DONTWRAP);
    text_->SetFont(DetailsFont(false));
    text_->SetBackgroundColour(PaneColour());
    wxButton* close = AddCloseButton();

    // Wide enough for the longest line, as tall as the screen comfortably holds.
    const int gap = FromDIP(kLinkedWindowGap);
    const wxSize character = text_->GetTextExtent(wxString('M', kColumns));
    const wxRect area = ScreenArea();
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    FitAround(*text_, *close, wxSizerFlags().Right(),
              wxSize(std::min(character.x + scrollBar + gap, area.width - 4 * gap),
                     static_cast<int>(area.height * kScreenPart) - 4 * gap),
              FromDIP(kSmallestText));

    ShowAccount(result, account);
    // Beside the main window, made no narrower than the explanation's values
    // need, nor shorter than its least size.
    const wxSize smallest =
        GetSize() - text_->GetSize() +
        wxSize(std::min(text_->GetTextExtent(wxString('M', kServingColumns)).x + scrollBar,
                        text_->GetSize().x),
               FromDIP(kSmallestText).y);
    PlaceBesideParent(*this, smallest);
    text_->SetFocus();
}

void DetailsFrame::ShowAccount(const ConversionResult& result, const ConversionAccount& account) {
    SetTitle(wxString::FromUTF8(TitleOf(result)));
    text_->Clear();
    for (const DetailsSegment& segment : DetailsSegments(FullExplanation(result, account))) {
        text_->SetDefaultStyle(
            wxTextAttr(ReportColour(segment.style), wxNullColour, DetailsFont(segment.heading)));
        text_->AppendText(wxString::FromUTF8(segment.text));
    }
    text_->ShowPosition(0);
    text_->SetInsertionPoint(0);
}

KeyboardLink* AddDetailsLink(wxWindow& frame, wxWindow& panel, const ConversionResult& result,
                             const ConversionAccount& account) {
    auto* link = new KeyboardLink(&panel, kDetailsId, "Details", "vantorix:details");
    link->SetToolTip("What became of every line, and where each CPMA value came from");
    link->Hide();
    link->Bind(wxEVT_HYPERLINK, [&frame, &result, &account](wxHyperlinkEvent&) {
        auto* open = dynamic_cast<DetailsFrame*>(wxWindow::FindWindowByName(kDetailsName));
        if (open != nullptr) {
            open->ShowAccount(result, account);
            open->Raise();
            return;
        }
        (new DetailsFrame(&frame, result, account))->Show();
    });
    return link;
}

void UpdateDetailsLink(wxWindow& frame, bool converted, const ConversionResult& result,
                       const ConversionAccount& account) {
    if (wxWindow* link = frame.FindWindow(kDetailsId)) link->Show(converted);
    if (!converted) return CloseLinkedWindow(kDetailsName);
    auto* open = dynamic_cast<DetailsFrame*>(wxWindow::FindWindowByName(kDetailsName));
    if (open != nullptr) open->ShowAccount(result, account);
}
