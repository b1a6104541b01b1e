// Where the main window gets the paths its Browse buttons ask for.
#pragma once

#include <wx/string.h>

class wxWindow;

// Asks the player for a config path; tests put their own in place of the dialogs.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // The source config to read, asked for starting in `folder`; false when
    // the player cancels.
    virtual bool PickOpen(wxWindow* parent, const wxString& folder, wxString& path) = 0;
    // The destination config to write, asked for starting in `folder` with
    // `name` proposed; false when the player cancels. The name is returned as
    // typed, with no extension added; an existing file is accepted only once
    // the player has agreed to replace it.
    virtual bool PickSave(wxWindow* parent, const wxString& folder, const wxString& name,
                          wxString& path) = 0;
    // Whether the existing file at `path` may be replaced, for a destination
    // that became that path only after the dialog (by getting ".cfg").
    virtual bool ConfirmReplace(wxWindow* parent, const wxString& path) = 0;
};

// The toolkit's modal file dialogs.
class DialogFilePicker : public FilePicker {
public:
    bool PickOpen(wxWindow* parent, const wxString& folder, wxString& path) override;
    bool PickSave(wxWindow* parent, const wxString& folder, const wxString& name,
                  wxString& path) override;
    bool ConfirmReplace(wxWindow* parent, const wxString& path) override;
};

// The file dialogs' filter: configs first, then all files.
extern const char* const kConfigWildcard;
// The same for the destination dialog, where no filter may make the dialog
// add an extension to the typed name.
extern const char* const kSaveConfigWildcard;
// The dialogs' titles.
inline constexpr const char* kOpenCaption = "Open config file";
inline constexpr const char* kSaveCaption = "Save config file";
