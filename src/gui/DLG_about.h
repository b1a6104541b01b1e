// The About dialog: program name and version, the author and a thank-you line.
#pragma once

#include <wx/dialog.h>

class _DlgAbout : public wxDialog {
public:
    // OK and the close box end the dialog the toolkit's standard way.
    explicit _DlgAbout(wxWindow* parent);
};

// Shows the About dialog, modal, until the player closes it.
void ShowAboutDialog(wxWindow* parent);
