// The application object: starts the main window.
#include <wx/app.h>
#include <wx/image.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "CKonwerter.h"
#include "oknoglowne.h"
#include "program_places.h"
#include "settings.h"

class MyApp : public wxApp {
public:
    MyApp();
    bool OnInit() override;
    int OnExit() override;
};

wxIMPLEMENT_APP(MyApp);

MyApp::MyApp() {
#ifdef __WXGTK__
    // The window draws nothing with OpenGL, but GTK loads the OpenGL driver
    // while it opens the display unless told not to: a third of the time the
    // window takes to appear. A choice made in the environment is kept.
    setenv("GDK_GL", "disable", 0);
#endif
}

bool MyApp::OnInit() {
    wxInitAllImageHandlers();
    auto* window = new _OknoGlowne(kMainWindowTitle, Konwerter);
    window->SetSettingsStore(OpenProgramSettings());
    window->SetConfigFolderFinder([] { return ConfigFolder(ProgramFinderPlaces()); });
    window->SetGameFolders(ProgramFinderPlaces());
    // A config the program is started with, as Explorer's "Open with" and a
    // file dropped on the program's icon do, is taken as the source.
    std::vector<wxString> files;
    for (int k = 1; k < argc; ++k) files.push_back(argv[k]);
    window->TakeHandedFiles(files);
    // Start-up check for automated runs: with VANTORIX_EXIT_AFTER_START=1 the
    // window closes itself as soon as the event loop is idle.
    const char* exitAfterStart = std::getenv("VANTORIX_EXIT_AFTER_START");
    if (exitAfterStart != nullptr && std::strcmp(exitAfterStart, "1") == 0) {
        window->CallAfter([window] { window->Close(); });
    }
    return true;
}

int MyApp::OnExit() {
    return 0;
}
