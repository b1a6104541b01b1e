// The command's start on each platform: UTF-8 arguments and console, and the
// interrupt handler that removes temporary files.
#include "platform.h"

#include "files.h"

#ifdef _WIN32
#include <windows.h>
// Needs the declarations of windows.h.
#include <shellapi.h>

#include <cstdlib>
#else
#include <signal.h>

#include <csignal>
#endif

namespace {

#ifdef _WIN32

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

std::string Utf8FromWide(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return std::string();
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(size) - 1);
    return utf8;
}

#else

void OnSignal(int signal) {
    RemovePendingTemporaryFiles();
    // End the way the signal would have ended the command.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

#endif

}  // namespace

std::vector<std::string> StartCommand(int argc, char** argv) {
    std::vector<std::string> arguments;
#ifdef _WIN32
    (void)argc;
    (void)argv;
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
#else
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // A signal the command was started to ignore stays ignored.
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
#endif
    return arguments;
}
