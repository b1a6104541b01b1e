// The smallest wxWidgets program with a window: the yardstick for the desktop
// program's start-up. With VANTORIX_EXIT_AFTER_START=1 it closes its frame as
// soon as the event loop is idle, the same way the desktop program does.
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdlib>
#include <cstring>

namespace {

class MinimalApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame =
            new wxFrame(nullptr, wxID_ANY, "Minimal frame", wxDefaultPosition, wxSize(400, 300));
        frame->Centre();
        frame->Show();
        const char* exitAfterStart = std::getenv("VANTORIX_EXIT_AFTER_START");
        if (exitAfterStart != nullptr && std::strcmp(exitAfterStart, "1") == 0) {
            frame->CallAfter([frame] { frame->Close(); });
        }
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(MinimalApp);
