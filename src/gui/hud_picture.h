// The picture of the converted HUD in a window of its own, and the main
// window's "Show HUD" link that opens it.
#pragma once

#include <vector>

#include "CKonwerter.h"
#include "hud_picture/hud_drawing.h"
#include "hud_picture/hud_overlap.h"
#include "linked_window.h"

class wxBoxSizer;
class wxCheckBox;
class KeyboardLink;
class wxRadioButton;
class wxStaticBitmap;
class wxStaticText;

// The identifier of the main window's "Show HUD" link.
inline constexpr int kShowHudId = 6;
// The name of the picture window, by which it is found.
inline constexpr const char* kHudPictureName = "hud_picture";

// Adds the "Show HUD" link to the panel of the main window, hidden until a
// conversion writes the HUD. It opens the picture of the converter's HUD.
KeyboardLink* AddShowHudLink(wxWindow& frame, wxWindow& panel, const CKonwerter& converter);

// Shows the main window's "Show HUD" link when the last conversion wrote the
// HUD and hides it when not; an open picture shows the new HUD.
void UpdateShowHudLink(wxWindow& frame, bool hudWritten, const CKonwerter& converter);

// The window of the picture: the HUD drawn as the game draws it over the
// 640 x 480 screen, scaled to fit the window, with the choice of the game's
// situation, and the elements that overlap each other in it outlined in red
// unless the "Mark overlaps" box is cleared. Escape or the Close button
// closes it.
class HudPictureFrame : public LinkedFrame {
public:
    HudPictureFrame(wxWindow* parent, const CKonwerter& converter);

    // Draws the HUD the converter holds now, with the overlaps its last
    // conversion found, in the game the player picked in this window, or
    // else in the game the report names first.
    void ShowHud(const CKonwerter& converter);
    // Shows the game as the player's pick does; it stays while the window is open.
    void SetSituation(HudSituation situation);
    // Shows or hides the marks, as the check box does.
    void ShowMarks(bool show);
    HudSituation situation() const { return situation_; }
    const std::vector<DrawOp>& ops() const { return ops_; }
    // The elements outlined now: none while the marks are hidden.
    const std::vector<MarkedElement>& marks() const { return shownMarks_; }
    // The canvas the picture is painted on.
    wxWindow* canvas() const { return canvas_; }

private:
    // Adds the choice of the game, the Mark overlaps box and its legend to
    // the panel, in the row under the picture.
    wxBoxSizer* AddFootControls();
    // Makes the foot's controls pick the game and show or hide the marks.
    void BindFootControls();
    // The least size of the window: the picture at its least, under the
    // controls' row whole; the picture asks for `pictureSize` again after.
    wxSize SmallestSize(const wxSize& pictureSize);
    void ShowSituation(HudSituation situation);
    void Redraw();
    // Keeps the window no smaller than its controls need, over the smallest picture.
    void KeepControlsWhole();

    std::vector<CHUD> elements_;
    std::vector<HudOverlap> overlaps_;
    HudSituation situation_ = HudSituation::kOneOnOne;
    // Whether the player picked a game in this window.
    bool situationPicked_ = false;
    bool marksShown_ = true;
    std::vector<DrawOp> ops_;
    std::vector<MarkedElement> shownMarks_;
    wxWindow* canvas_ = nullptr;
    wxRadioButton* oneOnOne_ = nullptr;
    wxRadioButton* team_ = nullptr;
    wxCheckBox* marksBox_ = nullptr;
    wxStaticBitmap* legendSample_ = nullptr;
    wxStaticText* legend_ = nullptr;
};

// The game that the report's sentence about the overlaps names first: the
// one-on-one game where any overlap shows in it, else the team game; the
// one-on-one game without overlaps.
HudSituation FirstNamedSituation(const std::vector<HudOverlap>& overlaps);

// Paints drawing operations of the 640 x 480 screen into a device context,
// scaled by `scale` and moved by `origin`, and over them a red outline
// around each of the `marks`.
void PaintHud(wxDC& dc, const std::vector<DrawOp>& ops, double scale, wxPoint origin,
              const std::vector<MarkedElement>& marks = {});
