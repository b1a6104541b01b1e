// Undo: puts a folder back as it was before its last change (a conversion,
// a put, or an undo), from the account of that change in the record of
// written files and the copies it kept. Defined in undo.cpp.
#pragma once

#include <string>
#include <vector>

#include "report.h"

// One file an undo put back or removed.
struct UndoneFile {
    std::string file;  // UTF-8 path
    enum class Action { kRestored, kRemoved } action = Action::kRestored;
    // The copy its bytes came back from; empty for a removed file.
    std::string from;
    // Where the player's edit of it since the change is kept, when it was
    // edited; empty otherwise.
    std::string editKept;
};

enum class UndoStatus {
    kUndone,   // every file is as it was before the change
    kNothing,  // nothing to undo, or the copies it needs are gone: nothing changed
    kFailed,   // the undo was refused or failed: nothing changed
};

struct UndoResult {
    UndoStatus status = UndoStatus::kNothing;
    // The folder whose last change was undone, UTF-8.
    std::string folder;
    // The change undone was itself an undo.
    bool undidUndo = false;
    // Why nothing was changed, naming the file concerned.
    std::string error;
    // The files put back or removed, in the order it happened.
    std::vector<UndoneFile> files;
    // The folders made again and the empty folders removed, UTF-8 paths.
    std::vector<std::string> madeFolders;
    std::vector<std::string> removedFolders;
    // Remarks that did not stop the undo, such as a temporary file that
    // could not be removed.
    std::vector<std::string> warnings;

    bool Undone() const { return status == UndoStatus::kUndone; }
};

// Undoes the last change in the folder of the destination config
// `destination`, or in `destination` itself when it is a folder. Everything
// is checked before anything is touched: the account sound, the copies there
// and unchanged, no file read-only. A file edited since the change is kept as
// a copy beside it first; the program's own files are kept in the undo store,
// so that the undo is itself a change an undo reverses. Where a step fails,
// the steps before it are reversed and the result names the file and why.
UndoResult UndoLastChange(const std::string& destination);

// Whether the folder of the destination config has a last change of that
// config to undo: its account sound and something changed.
bool CanUndo(const std::string& destination);

// The report of an undo for either front end; `window` words what undoes it
// again for the window, else for the command.
Report MakeUndoReport(const UndoResult& result, bool window);
