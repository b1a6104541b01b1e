// The About dialog: program name and version, the author and a thank-you line.
#pragma once

#include <wx/dialog.h>

class _DlgAbout : public wxDialog {
public:
    explicit _DlgAbout(wxWindow* parent);

private:
    wxDECLARE_EVENT_TABLE();
};
