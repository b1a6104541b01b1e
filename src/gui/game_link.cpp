// The Put into game link and its dialogs.
#include "game_link.h"

#include <wx/choicdlg.h>
#include <wx/msgdlg.h>

#include <algorithm>

#include "CKonwerter.h"
#include "keyboard_link.h"
#include "put.h"

namespace {

// The installations a put can go into, the one the files lie in first.
std::vector<GameInstallation> PutTargets(const ConversionResult& result, GameFolders& folders) {
    std::vector<GameInstallation> targets;
    const FinderPlaces& places = folders.places();
    if (result.game.checked && !PutFolder(result.game.installation, places).empty()) {
        targets.push_back(result.game.installation);
    }
    for (const GameInstallation& found : folders.Installations()) {
        if (PutFolder(found, places).empty()) continue;
        const bool known = std::any_of(targets.begin(), targets.end(), [&](const auto& target) {
            return SameName(PutFolder(target, places), PutFolder(found, places), places.windows);
        });
        if (!known) targets.push_back(found);
    }
    return targets;
}

// The baseq3 folder a put of the conversion's files goes into, and the
// installation's folder.
wxString Describe(const GameInstallation& installation, const ConversionResult& result,
                  const FinderPlaces& places) {
    std::vector<std::string> configs;
    for (const std::string& part : result.configParts) {
        configs.push_back(NameInFolder(part, places.windows));
    }
    const std::string data =
        PutFolderFor(installation, configs, NameInFolder(result.hudFile, places.windows), places);
    return wxString::FromUTF8(JoinFolder(data, kBaseGameFolder, places.windows) + "  (" +
                              installation.folder + ")");
}

}  // namespace

bool ModalGameDialogs::ChooseInstallation(wxWindow* parent, const std::vector<wxString>& choices,
                                          int& chosen) {
    wxArrayString items;
    for (const wxString& choice : choices) items.Add(choice);
    wxSingleChoiceDialog dialog(parent, "Put the files into which game?", "Put into game", items);
    dialog.SetSelection(0);
    if (dialog.ShowModal() != wxID_OK) return false;
    chosen = dialog.GetSelection();
    return chosen >= 0;
}

ReplaceAnswer ModalGameDialogs::ConfirmReplaceShadowing(wxWindow* parent,
                                                        const std::vector<wxString>& files) {
    wxString text = "The game takes these files of yours instead of the new ones:\n";
    for (const wxString& file : files) text += "\n" + file;
    text +=
        "\n\nReplace them? Each is kept as a copy beside it. No puts the new files "
        "without replacing yours; Cancel puts nothing.";
    // Escape cancels, as the dialog's Cancel does.
    switch (wxMessageBox(text, "Put into game", wxYES_NO | wxCANCEL | wxICON_QUESTION, parent)) {
        case wxYES: return ReplaceAnswer::kReplace;
        case wxNO: return ReplaceAnswer::kKeep;
        default: return ReplaceAnswer::kCancel;
    }
}

const std::vector<GameInstallation>& GameFolders::Installations() {
    if (!found_) {
        found_ = std::make_unique<std::vector<GameInstallation>>(
            LikeliestFirst(FindInstallations(places_), places_));
    }
    return *found_;
}

KeyboardLink* AddPutIntoGameLink(wxWindow& panel) {
    auto* link = new KeyboardLink(&panel, kPutIntoGameId, "Put into game", "vantorix:game");
    link->SetToolTip("Write the files where the game reads them under CPMA");
    link->Hide();
    return link;
}

namespace {

// Whether a put would help after a conversion: its files are not where the
// game reads them, or others hide them, and an installation can take them.
// Offered only beside the report's line that says why: for a destination
// in an installation, as the report checks it.
bool PutHelps(const ConversionResult& result, GameFolders& folders) {
    const GameCheck& game = result.game;
    return result.Converted() && game.checked && (!game.inGame || !game.shadowing.empty()) &&
           !PutTargets(result, folders).empty();
}

}  // namespace

void CheckConversionInGame(wxWindow& frame, ConversionResult& result, GameFolders& folders) {
    CheckGame(result, folders.Installations(), folders.places());
    if (wxWindow* link = frame.FindWindow(kPutIntoGameId)) link->Show(PutHelps(result, folders));
}

void HidePutIntoGameLink(wxWindow& frame) {
    if (wxWindow* link = frame.FindWindow(kPutIntoGameId)) link->Hide();
}

bool PutIntoGameFromWindow(wxWindow& frame, CKonwerter& converter, GameFolders& folders,
                           GameDialogs& dialogs) {
    const std::vector<GameInstallation> targets = PutTargets(converter.result, folders);
    if (targets.empty()) return false;
    int chosen = 0;
    if (targets.size() > 1) {
        std::vector<wxString> choices;
        choices.reserve(targets.size());
        for (const GameInstallation& target : targets) {
            choices.push_back(Describe(target, converter.result, folders.places()));
        }
        if (!dialogs.ChooseInstallation(&frame, choices, chosen) || chosen < 0 ||
            chosen >= static_cast<int>(targets.size())) {
            return false;
        }
    }
    // Every question before the first change on the disk.
    const PutPlan plan = PlanPut(converter, targets[static_cast<size_t>(chosen)], folders.places());
    ReplaceAnswer answer = ReplaceAnswer::kKeep;
    if (plan.error.empty() && !plan.shadowing.empty()) {
        std::vector<wxString> files;
        files.reserve(plan.shadowing.size());
        for (const ShadowingFile& shadow : plan.shadowing) {
            files.push_back(wxString::FromUTF8(shadow.file));
        }
        answer = dialogs.ConfirmReplaceShadowing(&frame, files);
        if (answer == ReplaceAnswer::kCancel) return false;
    }
    CarryOutPut(converter, plan, answer == ReplaceAnswer::kReplace, folders.places());
    // Offered again while the game does not take the files: they are still
    // hidden, or the put failed.
    if (wxWindow* link = frame.FindWindow(kPutIntoGameId)) {
        link->Show(PutHelps(converter.result, folders));
    }
    return true;
}
