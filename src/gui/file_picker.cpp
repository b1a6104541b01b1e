// The file dialogs behind the Browse buttons.
#include "file_picker.h"

#include <wx/filedlg.h>

#ifdef __WXGTK__
// GTK matches a pattern's letters in their case only: the letter classes let
// AUTOEXEC.CFG show beside autoexec.cfg.
const char* const kConfigWildcard = "Quake 3 Config (*.cfg)|*.[cC][fF][gG]|All files|*";
#else
const char* const kConfigWildcard = "Quake 3 Config (*.cfg)|*.cfg|All files|*.*";
#endif

namespace {

constexpr const char* kCaption = "Open config file";

bool Pick(wxWindow* parent, const wxString& folder, const wxString& name, long style,
          wxString& path) {
    wxFileDialog dialog(parent, kCaption, folder, name, kConfigWildcard, style);
    if (dialog.ShowModal() != wxID_OK) return false;
    path = dialog.GetPath();
    return true;
}

}  // namespace

bool DialogFilePicker::PickOpen(wxWindow* parent, const wxString& folder, wxString& path) {
    return Pick(parent, folder, wxEmptyString, wxFD_OPEN | wxFD_FILE_MUST_EXIST, path);
}

// Overwriting an existing file is not asked about: the conversion only
// replaces it once the new config is complete.
bool DialogFilePicker::PickSave(wxWindow* parent, const wxString& folder, const wxString& name,
                                wxString& path) {
    return Pick(parent, folder, name, wxFD_SAVE, path);
}
