// The windows that the main window's links open (the HUD picture and the
// details): their frame, how they close, where they open and how they follow
// the report.
#pragma once

#include <wx/frame.h>
#include <wx/gdicmn.h>

#include <functional>

class wxButton;
class wxPanel;
class wxSizer;
class wxSizerFlags;
class wxSizerItem;
class wxTopLevelWindow;
class wxWindow;

// Makes a window opened by the link `linkId` of its parent close with
// Escape and with its `close` button; once it is gone the link has the
// keyboard again, or, where the link is hidden by then, the first control of
// the parent that can take it.
void BindLinkedWindowKeys(wxTopLevelWindow& window, wxWindow& close, int linkId);

// The name of the main window's controls that a window beside it never
// covers: the path boxes and their labels.
inline constexpr const char* kKeepClearName = "keep_clear";

// Where a window opened beside the main window goes, and how large it is.
struct SideBySide {
    // Its place and size: the size asked for, or smaller where that keeps it
    // off the boxes.
    wxRect window;
    // Where the main window goes: where it is, unless it must move for both
    // to fit.
    wxPoint main;
};

// Places a window of `size`, which may be made as small as `smallest`,
// beside the main window `main` on the screen's work area `area`, `gap`
// apart: to the right of the main window where the screen has room, else to
// its left; where neither side has room but the screen holds both, the main
// window moves aside towards the other edge. Where the screen cannot hold
// both, the window goes against the edge of the side with more room and the
// main window against the other, and the window then covers as little of
// the main window as it can without ever covering `keepClear` (the path
// boxes, on the screen): below or above them, or beside them, made smaller
// where it must be and the main window moved up or down where that helps.
// Its top is the main window's where nothing else decides it, kept on the
// screen. Only where even the smallest window cannot miss the boxes does it
// cover them, as little as it can.
SideBySide PlaceSideBySide(const wxRect& main, const wxRect& keepClear, const wxSize& size,
                           const wxSize& smallest, const wxRect& area, int gap);

// Places `window` beside its parent, the main window, as PlaceSideBySide
// says, never over the parent's controls named kKeepClearName; `smallest` is
// the least size the window serves at. A smaller size is set once the window
// is on screen.
void PlaceBesideParent(wxTopLevelWindow& window, const wxSize& smallest);

// Closes the window named `name` when one is open.
void CloseLinkedWindow(const char* name);

// Room around a linked window's content and between its controls, at 96 DPI.
inline constexpr int kLinkedWindowGap = 8;

// A window that a link of the main window opens: a panel in the program's
// small font fills it, with the window's content above a foot that holds the
// Close button. It can be resized; Escape or the button closes it.
class LinkedFrame : public wxFrame {
protected:
    // The window of the link `linkId` of the main window `parent`, titled
    // `title` and found by `name`, in the `background` colour where one is
    // given.
    LinkedFrame(wxWindow* parent, int linkId, const wxString& title, const char* name,
                const wxColour& background = wxNullColour);

    // The panel that holds the window's controls.
    wxPanel* panel() const { return panel_; }
    // The work area of the screen the main window is on, which the window
    // opens within.
    wxRect ScreenArea();
    // Adds the Close button to the panel; once the window is gone, the link
    // has the keyboard again.
    wxButton* AddCloseButton();
    // Puts `content` above the foot, a control or a row of them placed by
    // `footFlags`, and fits the window around them, the content at `size`;
    // once the window is on screen the content can be made as small as
    // `least`, and `onScreen` runs.
    void FitAround(wxWindow& content, wxWindow& foot, const wxSizerFlags& footFlags,
                   const wxSize& size, const wxSize& least, std::function<void()> onScreen = {});
    void FitAround(wxWindow& content, wxSizer& foot, const wxSizerFlags& footFlags,
                   const wxSize& size, const wxSize& least, std::function<void()> onScreen = {});

private:
    void FitAround(wxWindow& content, wxSizerItem* foot, const wxSize& size, const wxSize& least,
                   std::function<void()> onScreen);

    int linkId_;
    wxPanel* panel_ = nullptr;
};
