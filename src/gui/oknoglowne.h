// The main window: source and destination pickers, the buttons and the report pane.
#pragma once

#include <wx/frame.h>

#include <memory>

#include "file_picker.h"
#include "version.h"

class CKonwerter;
class wxTextCtrl;

// Identifiers of the main window's buttons. The values are fixed.
enum MainButtonId : int {
    ID_BROWSE_SOURCE = 0,
    ID_BROWSE_TARGET = 1,
    ID_CONVERT = 2,
    ID_ADVANCED = 3,
    ID_ABOUT = wxID_ABOUT,
};

class _OknoGlowne : public wxFrame {
public:
    // The window shows and converts the paths of the given converter, which
    // must outlive it.
    _OknoGlowne(const wxString& title, CKonwerter& converter);

    // Replaces the file dialogs behind the Browse buttons.
    void SetFilePicker(std::unique_ptr<FilePicker> picker);

    void OnBrowse1(wxCommandEvent& event);
    void OnBrowse2(wxCommandEvent& event);
    void OnConvert(wxCommandEvent& event);
    void OnAdvanced(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);

    wxTextCtrl* sourceText;
    wxTextCtrl* targetText;
    wxTextCtrl* logText;

private:
    CKonwerter& converter_;
    std::unique_ptr<FilePicker> filePicker_;

    wxDECLARE_EVENT_TABLE();
};
