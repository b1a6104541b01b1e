// The account of the last conversion in a window of its own, and the main
// window's "Details" link that opens it.
#pragma once

#include "account.h"
#include "linked_window.h"

class KeyboardLink;
class wxTextCtrl;

// The identifier of the main window's "Details" link.
inline constexpr int kDetailsId = 7;
// The name of the details window, by which it is found.
inline constexpr const char* kDetailsName = "conversion_details";

// Adds the "Details" link to the panel of the main window, hidden until a
// conversion succeeds. It opens the account, which must outlive the window.
KeyboardLink* AddDetailsLink(wxWindow& frame, wxWindow& panel, const ConversionResult& result,
                             const ConversionAccount& account);

// Shows the main window's "Details" link after a conversion that wrote the
// files and hides it otherwise; an open details window shows the new account,
// and closes when there is none.
void UpdateDetailsLink(wxWindow& frame, bool converted, const ConversionResult& result,
                       const ConversionAccount& account);

// The window of the account: what the command's --explain prints, with the
// report's colours and bold headings in a fixed-width font, so that the
// columns line up. The text can be selected and copied; Escape or the Close
// button closes the window, which can be resized.
class DetailsFrame : public LinkedFrame {
public:
    DetailsFrame(wxWindow* parent, const ConversionResult& result,
                 const ConversionAccount& account);

    // Shows the account of another conversion.
    void ShowAccount(const ConversionResult& result, const ConversionAccount& account);
    wxTextCtrl* text() const { return text_; }

private:
    wxTextCtrl* text_ = nullptr;
};
