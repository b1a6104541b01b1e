// The Advanced dialog.
#include "advanced_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <iterator>

#include "program_icon.h"
#include "small_font.h"

namespace {

// Room around and between the controls, at 96 DPI.
constexpr int kGap = 8;
// How wide the explanation below the games may be, at 96 DPI.
constexpr int kTextWidth = 300;

// The game of the settings' exec buffer, or the first where the settings
// name none of them.
size_t ChosenGame(const Settings& settings) {
    size_t chosen = 0;
    for (size_t k = 0; k < std::size(kGameChoices); ++k) {
        if (kGameChoices[k].execLimit == settings.conversion.execLimit) chosen = k;
    }
    return chosen;
}

}  // namespace

AdvancedDialog::AdvancedDialog(wxWindow* parent, const Settings& settings)
    : wxDialog(parent, wxID_ANY, kAdvancedTitle), settings_(settings) {
    SetProgramIcon(*this);
    SetFont(SmallFont());
    const int gap = FromDIP(kGap);
    const size_t chosen = ChosenGame(settings);
    wxSizer* gameBox = MakeGameBox(chosen);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(gameBox, wxSizerFlags().Expand().Border(wxALL, gap));
    AddChecks(*column);
    // OK is the default button; Cancel answers Escape.
    column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL),
                wxSizerFlags().Right().Border(wxLEFT | wxRIGHT | wxBOTTOM, gap));
    SetSizerAndFit(column);
    CentreOnParent();
    games_[chosen]->SetFocus();
}

wxSizer* AdvancedDialog::MakeGameBox(size_t chosen) {
    // The games stand in the box but are the dialog's own controls, as the
    // check box below them is: on Windows a box holding controls handles
    // Alt and a letter itself and keeps it from the dialog, so that the
    // check box's Alt+K did nothing while a game had the focus.
    auto* gameBox = new wxStaticBoxSizer(wxVERTICAL, this, "Game the config is for");
    AddGames(*gameBox);
    games_[chosen]->SetValue(true);
    AddGameNote(*gameBox);
    return gameBox;
}

void AdvancedDialog::AddGames(wxSizer& gameBox) {
    const int gap = FromDIP(kGap);
    for (const GameChoice& game : kGameChoices) {
        auto* button = new wxRadioButton(this, wxID_ANY, game.label, wxDefaultPosition,
                                         wxDefaultSize, games_.empty() ? wxRB_GROUP : 0);
        // The arrow keys choose the game they move to, as on GTK; Windows'
        // own buttons would only take the focus.
        button->Bind(wxEVT_SET_FOCUS, [this, button](wxFocusEvent& event) {
            button->SetValue(true);
            ShowGameNote();
            event.Skip();
        });
        games_.push_back(button);
        gameBox.Add(button, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, gap));
    }
}

void AdvancedDialog::AddGameNote(wxSizer& gameBox) {
    // As tall as the longest of the notes, so that the dialog keeps its size
    // whichever game is chosen.
    note_ = new wxStaticText(this, wxID_ANY, wxEmptyString);
    wxSize noteSize;
    for (const GameChoice& game : kGameChoices) {
        note_->SetLabel(GameNoteText(game.execLimit));
        note_->Wrap(FromDIP(kTextWidth));
        noteSize.IncTo(note_->GetBestSize());
    }
    note_->SetMinSize(noteSize);
    ShowGameNote();
    for (wxRadioButton* button : games_) {
        button->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
            ShowGameNote();
            event.Skip();
        });
    }
    gameBox.Add(note_, wxSizerFlags().Border(wxALL, FromDIP(kGap)));
}

void AdvancedDialog::AddChecks(wxSizer& column) {
    for (const CheckSetting& row : CheckSettings()) {
        auto* check = new wxCheckBox(this, wxID_ANY, row.label);
        check->SetValue(settings_.conversion.*row.field);
        checks_.push_back(check);
        column.Add(check, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(kGap)));
    }
}

const char* GameNoteText(std::uintmax_t execLimit) {
    if (execLimit == 0) {
        return "The config is written as one file, however large; a game whose console "
               "buffer is smaller than the file cannot run it, and the report then says "
               "which games' buffers hold it.";
    }
    return "The game's console runs a config only up to the size of its buffer: "
           "a larger one is written as parts that run one another, and you type "
           "\\exec with the first part only.";
}

void AdvancedDialog::ShowGameNote() {
    if (note_ == nullptr) return;
    std::uintmax_t execLimit = settings_.conversion.execLimit;
    for (size_t k = 0; k < games_.size(); ++k) {
        if (games_[k]->GetValue()) execLimit = kGameChoices[k].execLimit;
    }
    note_->SetLabel(GameNoteText(execLimit));
    note_->Wrap(FromDIP(kTextWidth));
}

Settings AdvancedDialog::Chosen() const {
    Settings settings = settings_;
    for (size_t k = 0; k < games_.size(); ++k) {
        if (games_[k]->GetValue()) settings.conversion.execLimit = kGameChoices[k].execLimit;
    }
    const std::vector<CheckSetting>& rows = CheckSettings();
    for (size_t k = 0; k < checks_.size(); ++k)
        settings.conversion.*rows[k].field = checks_[k]->GetValue();
    return settings;
}

bool DialogSettingsEditor::Edit(wxWindow* parent, Settings& settings) {
    AdvancedDialog dialog(parent, settings);
    if (dialog.ShowModal() != wxID_OK) return false;
    settings = dialog.Chosen();
    return true;
}
