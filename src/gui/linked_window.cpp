// The windows the main window's links open.
#include "linked_window.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "program_icon.h"

namespace {

// Room between the main window and a window beside it, at 96 DPI.
constexpr int kBesideGap = 8;

}  // namespace

void BindLinkedWindowKeys(wxTopLevelWindow& window, wxWindow& close, int linkId) {
    close.Bind(wxEVT_BUTTON, [&window](wxCommandEvent&) { window.Close(); });
    window.Bind(wxEVT_CHAR_HOOK, [&window](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE) {
            window.Close();
        } else {
            event.Skip();
        }
    });
    window.Bind(wxEVT_CLOSE_WINDOW, [&window, linkId](wxCloseEvent&) {
        if (wxWindow* parent = window.GetParent()) {
            wxWindow* link = parent->FindWindow(linkId);
            wxWindow* target = link != nullptr ? link : parent;
            parent->CallAfter([target] { TakeBackKeyboard(target); });
        }
        window.Destroy();
    });
}

SideBySide PlaceSideBySide(const wxRect& main, const wxSize& size, const wxRect& area, int gap) {
    SideBySide place{{0, 0}, main.GetPosition()};
    place.window.y = std::max(area.y, std::min(main.y, area.GetBottom() + 1 - size.y));
    const int rightRoom = area.GetRight() - main.GetRight() - gap;
    const int leftRoom = main.x - gap - area.x;
    const bool right = rightRoom >= leftRoom;
    if (size.x <= rightRoom) {
        place.window.x = main.GetRight() + 1 + gap;
    } else if (size.x <= leftRoom) {
        place.window.x = main.x - gap - size.x;
    } else if (main.width + gap + size.x <= area.width) {
        place.window.x = right ? area.GetRight() + 1 - size.x : area.x;
        place.main.x = right ? place.window.x - gap - main.width : area.x + size.x + gap;
    } else {
        place.window.x = std::max(area.x, right ? area.GetRight() + 1 - size.x : area.x);
        place.main.x = right ? area.x : std::max(area.x, area.GetRight() + 1 - main.width);
    }
    return place;
}

void PlaceBesideParent(wxTopLevelWindow& window) {
    wxWindow* main = window.GetParent();
    if (main == nullptr) return;
    const wxRect area = wxDisplay(main).GetClientArea();
    const SideBySide place =
        PlaceSideBySide(main->GetRect(), window.GetSize(), area, window.FromDIP(kBesideGap));
    if (place.main != main->GetPosition()) main->Move(place.main);
    window.Move(place.window);
}

void CloseLinkedWindow(const char* name) {
    if (wxWindow* open = wxWindow::FindWindowByName(name)) open->Close();
}
