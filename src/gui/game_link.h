// The main window's Put into game link: after a conversion whose files the
// game does not read under CPMA, or finds hidden by files of the same names,
// it runs the conversion again into an installation the player chooses.
#pragma once

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_folders.h"

class CKonwerter;
class KeyboardLink;
class wxWindow;
struct ConversionAccount;
struct ConversionResult;

// The link's window identifier, beside Show HUD and Details.
inline constexpr int kPutIntoGameId = 8;

// The answers to the question whether to replace the files that hide ours.
enum class ReplaceAnswer {
    kReplace,  // replace them, each kept as a copy
    kKeep,     // put the files, and leave the player's as they are
    kCancel,   // put nothing
};

// Asks the player what a put needs, all before the put writes anything;
// tests put their own in place of the dialogs.
class GameDialogs {
public:
    virtual ~GameDialogs() = default;
    // Which of the installations, described by `choices` (the likeliest
    // first), the files go into; false when the player cancels.
    virtual bool ChooseInstallation(wxWindow* parent, const std::vector<wxString>& choices,
                                    int& chosen) = 0;
    // Whether the player's files that the game would take instead of ours
    // may be replaced, each kept as a copy beside it; or whether the put is
    // cancelled.
    virtual ReplaceAnswer ConfirmReplaceShadowing(wxWindow* parent,
                                                  const std::vector<wxString>& files) = 0;
};

// The question before replacing the player's files that the game would take
// instead of ours: "this file ... Replace it?" for one, "these files ...
// Replace them?" for several.
wxString ReplaceShadowingQuestion(const std::vector<wxString>& files);

// The toolkit's modal choice and question dialogs.
class ModalGameDialogs : public GameDialogs {
public:
    bool ChooseInstallation(wxWindow* parent, const std::vector<wxString>& choices,
                            int& chosen) override;
    ReplaceAnswer ConfirmReplaceShadowing(wxWindow* parent,
                                          const std::vector<wxString>& files) override;
};

// The installations the window knows, found once when first asked for.
class GameFolders {
public:
    explicit GameFolders(FinderPlaces places) : places_(std::move(places)) {}
    const FinderPlaces& places() const { return places_; }
    // The installations, the likeliest first.
    const std::vector<GameInstallation>& Installations();

private:
    FinderPlaces places_;
    std::unique_ptr<std::vector<GameInstallation>> found_;
};

// Creates the link, hidden until a conversion makes a put worth offering.
KeyboardLink* AddPutIntoGameLink(wxWindow& panel);

// Checks a finished conversion's files against the installations (the
// report's lines about the game), and shows the link when a put would help:
// the files are not where the game reads them, or others hide them, and an
// installation can take them.
void CheckConversionInGame(wxWindow& frame, ConversionResult& result, GameFolders& folders);

// Hides the link, for a report that no longer stands.
void HidePutIntoGameLink(wxWindow& frame);

// Puts the last conversion's files into the game: the player chooses the
// installation where there are several, and is asked whether to replace
// the files that would hide ours, both before anything is written; then the
// conversion runs again into it. False when the player cancelled at either
// question and nothing was done. A put that fails keeps the conversion, its
// report followed by why (result.game.putError). The account of the
// conversion, `account`, is the put's afterwards, or the earlier one's again.
bool PutIntoGameFromWindow(wxWindow& frame, CKonwerter& converter, ConversionAccount& account,
                           GameFolders& folders, GameDialogs& dialogs);
