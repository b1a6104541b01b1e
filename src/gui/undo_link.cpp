// The Undo link.
#include "undo_link.h"

#include "keyboard_link.h"
#include "undo.h"

KeyboardLink* AddUndoLink(wxWindow& panel) {
    auto* link = new KeyboardLink(&panel, kUndoId, "Undo", "vantorix:undo");
    link->SetToolTip("Put the files back as they were before the last conversion");
    link->Hide();
    return link;
}

void UpdateUndoLink(wxWindow& frame, const std::string& destination) {
    wxWindow* link = frame.FindWindow(kUndoId);
    if (link == nullptr) return;
    const bool undoable = !destination.empty() && CanUndo(destination);
    if (!undoable && link->HasFocus()) link->Navigate();
    link->Show(undoable);
}

void HideUndoLink(wxWindow& frame) {
    if (wxWindow* link = frame.FindWindow(kUndoId)) link->Hide();
}
