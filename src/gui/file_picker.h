// Where the main window gets the paths its Browse buttons ask for.
#pragma once

#include <wx/string.h>

class wxWindow;

// Asks the player for a config path; tests put their own in place of the dialogs.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // The source config to read; false when the player cancels.
    virtual bool PickOpen(wxWindow* parent, wxString& path) = 0;
    // The destination config to write; false when the player cancels.
    virtual bool PickSave(wxWindow* parent, wxString& path) = 0;
};

// The toolkit's modal file dialogs.
class DialogFilePicker : public FilePicker {
public:
    bool PickOpen(wxWindow* parent, wxString& path) override;
    bool PickSave(wxWindow* parent, wxString& path) override;
};
