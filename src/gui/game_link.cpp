// The Put into game link and its dialogs.
#include "game_link.h"

#include <wx/choicdlg.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "CKonwerter.h"
#include "keyboard_link.h"
#include "put.h"

namespace {

// Room a list keeps beside its items' text, and the dialog from the
// screen's edges, at 96 DPI.
constexpr int kListTextMargin = 24;
constexpr int kScreenMargin = 32;
// The least height of the list, at 96 DPI.
constexpr int kListLeastHeight = 120;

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

// Makes the dialog's list as wide as its longest item, a path into a
// Steam library say, as far as the screen has room (the toolkit sizes it for
// a few words), and tall enough for its scroll bar.
void WidenToItems(wxDialog& dialog, const std::vector<wxString>& items) {
    wxListBox* list = nullptr;
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* found = dynamic_cast<wxListBox*>(child)) list = found;
    }
    if (list == nullptr) return;
    int widest = 0;
    for (const wxString& item : items) widest = std::max(widest, list->GetTextExtent(item).x);
    // Room for the list's own margins and a scroll bar beside the text.
    const int needed = widest + list->FromDIP(kListTextMargin) +
                       wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
    const int room = wxDisplay(&dialog).GetClientArea().width -
                     (dialog.GetSize().x - list->GetSize().x) - dialog.FromDIP(kScreenMargin);
    const int width = std::max(list->GetSize().x, std::min(needed, room));
    // Tall enough for its scroll bar, which the list always shows: the
    // toolkit makes it as tall as two items, less than the bar's arrows and
    // slider need, and GTK then complains as it lays the bar out.
    const int height = std::max(list->GetSize().y, list->FromDIP(kListLeastHeight));
    if (width == list->GetSize().x && height == list->GetSize().y) return;
    list->SetMinSize(wxSize(width, height));
    dialog.GetSizer()->SetSizeHints(&dialog);
    dialog.CentreOnParent();
}

}  // namespace

bool ModalGameDialogs::ChooseInstallation(wxWindow* parent, const std::vector<wxString>& choices,
                                          int& chosen) {
    wxArrayString items;
    for (const wxString& choice : choices) items.Add(choice);
    wxSingleChoiceDialog dialog(parent, "Put the files into which game?", "Put into game", items);
    WidenToItems(dialog, choices);
    dialog.SetSelection(0);
    if (dialog.ShowModal() != wxID_OK) return false;
    chosen = dialog.GetSelection();
    return chosen >= 0;
}

ReplaceAnswer ModalGameDialogs::ConfirmReplaceShadowing(wxWindow* parent,
                                                        const std::vector<wxString>& files) {
    // Escape cancels, as the dialog's Cancel does. No by default: the player's
    // own files are replaced only when they say so.
    switch (wxMessageBox(ReplaceShadowingQuestion(files), "Put into game",
                         wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION, parent)) {
        case wxYES: return ReplaceAnswer::kReplace;
        case wxNO: return ReplaceAnswer::kKeep;
        default: return ReplaceAnswer::kCancel;
    }
}

wxString ReplaceShadowingQuestion(const std::vector<wxString>& files) {
    const bool one = files.size() == 1;
    wxString text = one ? "The game takes this file of yours instead of the new one:\n"
                        : "The game takes these files of yours instead of the new ones:\n";
    for (const wxString& file : files) text += "\n" + file;
    text += one ? "\n\nReplace it? It is kept as a copy beside it."
                : "\n\nReplace them? Each is kept as a copy beside it.";
    return text + " No puts the new files without replacing yours; Cancel puts nothing.";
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

bool PutIntoGameFromWindow(wxWindow& frame, CKonwerter& converter, ConversionAccount& account,
                           GameFolders& folders, GameDialogs& dialogs) {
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
    // With the options the conversion it puts was given.
    const PutPlan plan = PlanPut(converter, converter.result.options,
                                 targets[static_cast<size_t>(chosen)], folders.places());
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
    CarryOutPut(converter, plan, &account, answer == ReplaceAnswer::kReplace, folders.places());
    // Offered again while the game does not take the files: they are still
    // hidden, or the put failed.
    if (wxWindow* link = frame.FindWindow(kPutIntoGameId)) {
        link->Show(PutHelps(converter.result, folders));
    }
    return true;
}
