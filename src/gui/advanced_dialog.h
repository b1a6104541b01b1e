// The Advanced dialog: the game the config is for, and the settings that
// go with it.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <vector>

#include "settings.h"

class wxCheckBox;
class wxRadioButton;
class wxSizer;
class wxStaticText;

// The dialog's title, by which it is found.
inline constexpr const char* kAdvancedTitle = "Advanced settings";

// The note below the games, for the game of exec buffer `execLimit` (0 for
// one file whatever its size): what becomes of a config larger than the
// buffer.
const char* GameNoteText(std::uintmax_t execLimit);

// A modal dialog showing the settings it is given; OK or Enter keeps what
// it shows, Cancel, Escape and the close box keep nothing.
class AdvancedDialog : public wxDialog {
public:
    AdvancedDialog(wxWindow* parent, const Settings& settings);

    // The settings the dialog was given, with the choices its controls show now.
    Settings Chosen() const;
    // One radio button per game of kGameChoices, in their order.
    const std::vector<wxRadioButton*>& games() const { return games_; }
    // One check box per row of CheckSettings, in their order.
    const std::vector<wxCheckBox*>& checks() const { return checks_; }
    // The note below the games, which follows the game chosen.
    wxStaticText* note() const { return note_; }

private:
    // Makes the box of the games, with the game `chosen` (of kGameChoices)
    // picked and its note below them.
    wxSizer* MakeGameBox(size_t chosen);
    // Adds one radio button per game to the box.
    void AddGames(wxSizer& gameBox);
    // Adds the note of the game chosen to the box, as tall as the longest note.
    void AddGameNote(wxSizer& gameBox);
    // Adds one check box per row of CheckSettings to the column.
    void AddChecks(wxSizer& column);
    // Shows the note of the game chosen now.
    void ShowGameNote();

    Settings settings_;
    wxStaticText* note_ = nullptr;
    std::vector<wxRadioButton*> games_;
    std::vector<wxCheckBox*> checks_;
};

// Asks the player for the settings behind the Advanced... button; tests put
// their own in place of the dialog.
class SettingsEditor {
public:
    virtual ~SettingsEditor() = default;
    // Shows `settings` and puts the player's choices into them; false, with
    // `settings` as they were, when the player cancels.
    virtual bool Edit(wxWindow* parent, Settings& settings) = 0;
};

// The Advanced dialog, modal.
class DialogSettingsEditor : public SettingsEditor {
public:
    bool Edit(wxWindow* parent, Settings& settings) override;
};
