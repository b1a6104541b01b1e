// The application object: starts the main window.
#include <wx/app.h>
#include <wx/image.h>

#include <cstdlib>
#include <cstring>

#include "CKonwerter.h"
#include "oknoglowne.h"

class MyApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
};

wxIMPLEMENT_APP(MyApp);

bool MyApp::OnInit() {
    wxInitAllImageHandlers();
    auto* window = new _OknoGlowne(kMainWindowTitle, Konwerter);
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
