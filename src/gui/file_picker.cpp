// The file dialogs behind the Browse buttons.
#include "file_picker.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#ifdef __WXGTK__
// GTK matches a pattern's letters in their case only: the letter classes let
// AUTOEXEC.CFG show beside autoexec.cfg.
const char* const kConfigWildcard = "Quake 3 Config (*.cfg)|*.[cC][fF][gG]|All files|*";
const char* const kSaveConfigWildcard = kConfigWildcard;
#else
const char* const kConfigWildcard = "Quake 3 Config (*.cfg)|*.cfg|All files|*.*";
// The Windows dialog adds the extension of the chosen filter's first pattern
// to a name whose extension it does not know (OSP.CFG became OSP.CFG.cfg): a
// first pattern without a dot gives it none to add (it lets a name ending in
// "cfg" without the dot show too).
const char* const kSaveConfigWildcard = "Quake 3 Config (*.cfg)|*cfg|All files|*.*";
#endif

namespace {

bool Pick(wxWindow* parent, const wxString& caption, const wxString& wildcard,
          const wxString& folder, const wxString& name, long style, wxString& path) {
    wxFileDialog dialog(parent, caption, folder, name, wildcard, style);
    if (dialog.ShowModal() != wxID_OK) return false;
    path = dialog.GetPath();
    return true;
}

}  // namespace

bool DialogFilePicker::PickOpen(wxWindow* parent, const wxString& folder, wxString& path) {
    return Pick(parent, kOpenCaption, kConfigWildcard, folder, wxEmptyString,
                wxFD_OPEN | wxFD_FILE_MUST_EXIST, path);
}

// The dialog asks itself before it accepts an existing file, in the
// platform's own words.
bool DialogFilePicker::PickSave(wxWindow* parent, const wxString& folder, const wxString& name,
                                wxString& path) {
    return Pick(parent, kSaveCaption, kSaveConfigWildcard, folder, name,
                wxFD_SAVE | wxFD_OVERWRITE_PROMPT, path);
}

bool DialogFilePicker::ConfirmReplace(wxWindow* parent, const wxString& path) {
    wxMessageDialog question(parent,
                             wxString::Format("\"%s\" already exists.\nDo you want to replace it?",
                                              wxFileName(path).GetFullName()),
                             kSaveCaption, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    return question.ShowModal() == wxID_YES;
}
