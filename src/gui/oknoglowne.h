// The main window: source and destination pickers, the buttons and the report pane.
#pragma once

#include <wx/frame.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account.h"
#include "advanced_dialog.h"
#include "file_picker.h"
#include "game_link.h"
#include "settings.h"
#include "version.h"

class CKonwerter;
struct MainControls;
class wxPanel;
class wxTextCtrl;
struct ReportSegment;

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
    // Replaces the dialog behind the Advanced... button.
    void SetSettingsEditor(std::unique_ptr<SettingsEditor> editor);
    // Takes the settings from the store, and keeps them there whenever they
    // change. Without a store the window starts with the defaults and keeps
    // nothing.
    void SetSettingsStore(std::unique_ptr<SettingsStore> store);
    const Settings& settings() const { return settings_; }
    // Gives the window the search for the folder of the player's configs
    // (ConfigFolder), run once, when a file dialog first needs it; without
    // one nothing is searched.
    void SetConfigFolderFinder(std::function<std::string()> finder);
    // Gives the window the places to find the game's installations in, which
    // it checks every conversion's files against and offers to put them
    // into; without them nothing is checked.
    void SetGameFolders(FinderPlaces places);
    // Replaces the dialogs behind the Put into game link.
    void SetGameDialogs(std::unique_ptr<GameDialogs> dialogs);

    // Takes files handed to the window, dropped on it or named when the
    // program starts: the first is taken as the source, as if it had been
    // picked with the upper Browse, and the report says when there were more.
    // A folder or a missing file changes nothing but the report, which says
    // so (and the links, which spoke of the report before).
    void TakeHandedFiles(const std::vector<wxString>& paths);

    void OnBrowse1(wxCommandEvent& event);
    void OnBrowse2(wxCommandEvent& event);
    void OnConvert(wxCommandEvent& event);
    void OnAdvanced(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    // Puts the last conversion's files into the game (game_link.h).
    void OnPutIntoGame();
    // Undoes the last change beside the destination config (undo_link.h).
    void OnUndo();

    // Writes the segments into the report pane, and makes the pane and the
    // window as tall as the report needs, up to the screen's height; no
    // segments leave the pane empty at its first height.
    void ShowReport(const std::vector<ReportSegment>& segments);

    wxTextCtrl* sourceText;
    wxTextCtrl* targetText;
    wxTextCtrl* logText;

private:
    // Makes the panel that fills the window and the controls on it.
    MainControls MakeControls();
    // Adds the links, hidden until a conversion offers them, to the panel.
    void AddLinks(MainControls& controls);
    // Sets the order in which Tab reaches the controls.
    void SetUpKeyboard(const MainControls& controls);
    // Makes a config dropped anywhere on the window the source.
    void AcceptDroppedFiles();
    // Shows a picked path in its box, the file name in view.
    void ShowPath(wxTextCtrl& box, const std::string& path);
    // Takes the config at `path` as the source, as a pick with the upper
    // Browse does: the destination proposed and the report cleared.
    void TakeSource(const wxString& path);
    // After Put into game followed from the keyboard, gives the keyboard to
    // the link, or where the put has hidden it, to the next control that
    // still serves.
    void KeepKeyboardAfterPut();
    // Clears the report and hides the links that spoke of it.
    void ForgetConversion();
    // Puts the controls into the tab order, in the order of tabOrder_.
    void ApplyTabOrder();
    // Where the source dialog opens.
    wxString SourceDialogFolder();
    // Keeps the settings in the store, when there is one.
    void SaveSettings();

    CKonwerter& converter_;
    std::unique_ptr<FilePicker> filePicker_;
    std::unique_ptr<SettingsEditor> settingsEditor_;
    std::unique_ptr<SettingsStore> settingsStore_;
    Settings settings_;
    // Whether the destination was picked before any source, to be kept when
    // the source is picked.
    bool targetBeforeSource_ = false;
    // The account of the last conversion, which the Details link shows.
    ConversionAccount account_;
    // Holds the controls and fills the window, so that Tab moves between them.
    wxPanel* controls_ = nullptr;
    std::function<std::string()> configFolderFinder_;
    std::unique_ptr<GameFolders> gameFolders_;
    std::unique_ptr<GameDialogs> gameDialogs_;
    // What the finder found, once it has run.
    std::optional<std::string> configFolder_;
    // The controls in the order Tab reaches them; an empty box is passed over.
    std::vector<wxWindow*> tabOrder_;
    // The report pane's height as the window opened, which it never goes below.
    int reportMinHeight_ = 0;

    wxDECLARE_EVENT_TABLE();
};
