// The main window's Undo link: after a conversion or a put that changed
// files, it puts the destination's folder back as it was before, and after
// an undo it undoes that undo.
#pragma once

#include <string>

class KeyboardLink;
class wxWindow;

// The link's window identifier, beside Show HUD, Details and Put into game.
inline constexpr int kUndoId = 9;

// Creates the link, hidden until a change can be undone.
KeyboardLink* AddUndoLink(wxWindow& panel);

// Shows the link when the last change beside the destination config can be
// undone, and hides it otherwise.
void UpdateUndoLink(wxWindow& frame, const std::string& destination);

// Hides the link, for a report that no longer stands.
void HideUndoLink(wxWindow& frame);
