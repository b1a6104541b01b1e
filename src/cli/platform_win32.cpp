// The command's start on Windows: UTF-8 arguments from the wide command line,
// a UTF-8 console, and the console handler that removes temporary files.
#include <windows.h>
// Needs the declarations of windows.h.
#include <shellapi.h>

#include <algorithm>
#include <cstdlib>

#include "files/files.h"
#include "platform.h"

namespace {

// The console's output code page before the command switched it to UTF-8;
// 0 when it was not switched.
UINT savedOutputCodePage = 0;

void RestoreConsole() {
    if (savedOutputCodePage != 0) SetConsoleOutputCP(savedOutputCodePage);
}

// Ctrl-C, Ctrl-Break or the console window closing: runs on a thread of its
// own while the conversion may still be writing.
BOOL WINAPI OnConsoleEvent(DWORD) {
    RemovePendingTemporaryFiles();
    RestoreConsole();
    // The status cmd.exe reports for a program ended by Ctrl-C.
    TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);
    return TRUE;
}

// Writes the text to the console behind `handle`; false when it is no console.
bool WriteConsoleText(HANDLE handle, const std::string& text) {
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
        return false;
    }
    const std::wstring wide = WideFromUtf8(text);
    // In pieces, as a console takes only so much at once; never between
    // the two halves of a surrogate pair.
    constexpr size_t kPiece = 8192;
    for (size_t at = 0; at < wide.size();) {
        size_t length = std::min(kPiece, wide.size() - at);
        if (at + length < wide.size() && IS_HIGH_SURROGATE(wide[at + length - 1])) --length;
        DWORD written = 0;
        if (!WriteConsoleW(handle, wide.data() + at, static_cast<DWORD>(length), &written,
                           nullptr) ||
            written == 0) {
            return false;
        }
        at += written;
    }
    return true;
}

}  // namespace

std::vector<std::string> StartCommand(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide != nullptr) {
        for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
        LocalFree(wide);
    }
    // Messages name files in UTF-8; a console shows them as such only in its
    // UTF-8 code page. Output into a file or a pipe stays UTF-8 bytes.
    DWORD mode = 0;
    if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) ||
        GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode)) {
        const UINT current = GetConsoleOutputCP();
        if (current != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
            savedOutputCodePage = current;
            std::atexit(RestoreConsole);
        }
    }
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    return arguments;
}

void WriteText(std::FILE* stream, const std::string& text) {
    // What was printed before goes first.
    std::fflush(stream);
    const HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (WriteConsoleText(handle, text)) return;
    std::fwrite(text.data(), 1, text.size(), stream);
}
