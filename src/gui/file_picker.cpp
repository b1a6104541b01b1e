// The file dialogs behind the Browse buttons.
#include "file_picker.h"

#include <wx/filedlg.h>

namespace {

constexpr const char* kCaption = "Open config file";
constexpr const char* kWildcard = "Quake 3 Config (*.cfg)|*.cfg";

bool Pick(wxWindow* parent, long style, wxString& path) {
    wxFileDialog dialog(parent, kCaption, wxEmptyString, wxEmptyString, kWildcard, style);
    if (dialog.ShowModal() != wxID_OK) return false;
    path = dialog.GetPath();
    return true;
}

}  // namespace

bool DialogFilePicker::PickOpen(wxWindow* parent, wxString& path) {
    return Pick(parent, wxFD_OPEN | wxFD_FILE_MUST_EXIST, path);
}

// Overwriting an existing file is not asked about: the conversion only
// replaces it once the new config is complete.
bool DialogFilePicker::PickSave(wxWindow* parent, wxString& path) {
    return Pick(parent, wxFD_SAVE, path);
}
