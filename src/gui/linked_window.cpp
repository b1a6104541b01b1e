// The windows the main window's links open.
#include "linked_window.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "program_icon.h"
#include "small_font.h"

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

namespace {

// The area two rectangles share; 0 where they do not meet.
long long SharedArea(const wxRect& a, const wxRect& b) {
    const wxRect shared = a.Intersect(b);
    if (shared.IsEmpty()) return 0;
    return static_cast<long long>(shared.width) * shared.height;
}

// The rectangle moved by dx, dy.
wxRect Moved(wxRect rect, int dx, int dy) {
    rect.Offset(dx, dy);
    return rect;
}

// A place for the window where the screen cannot hold it beside the main
// window, and what it costs: how much of the main window it covers, and
// how much of its asked-for size it gives up.
struct Candidate {
    SideBySide place;
    long long covered;
    long long lost;
    int mainMoved;
};

}  // namespace

SideBySide PlaceSideBySide(const wxRect& main, const wxRect& keepClear, const wxSize& size,
                           const wxSize& smallest, const wxRect& area, int gap) {
    const auto onScreenY = [&](int y, int height) {
        return std::max(area.y, std::min(y, area.GetBottom() + 1 - height));
    };
    SideBySide place{{0, onScreenY(main.y, size.y), size.x, size.y}, main.GetPosition()};
    const int rightRoom = area.GetRight() - main.GetRight() - gap;
    const int leftRoom = main.x - gap - area.x;
    const bool right = rightRoom >= leftRoom;
    if (size.x <= rightRoom) {
        place.window.x = main.GetRight() + 1 + gap;
        return place;
    }
    if (size.x <= leftRoom) {
        place.window.x = main.x - gap - size.x;
        return place;
    }
    if (main.width + gap + size.x <= area.width) {
        place.window.x = right ? area.GetRight() + 1 - size.x : area.x;
        place.main.x = right ? place.window.x - gap - main.width : area.x + size.x + gap;
        return place;
    }

    // The screen cannot hold both side by side: against opposite edges, and
    // then placed up or down, or made smaller, to miss the boxes.
    const int mainX = right ? area.x : std::max(area.x, area.GetRight() + 1 - main.width);
    const int width = std::max(smallest.x, std::min(size.x, area.width));
    const auto windowX = [&](int w) {
        return std::max(area.x, right ? area.GetRight() + 1 - w : area.x);
    };
    std::vector<int> mainTops = {main.y};
    for (int y : {area.y, area.GetBottom() + 1 - main.height}) {
        if (std::find(mainTops.begin(), mainTops.end(), y) == mainTops.end()) mainTops.push_back(y);
    }
    const bool anyToKeep = !keepClear.IsEmpty();
    std::vector<Candidate> candidates;
    for (int mainY : mainTops) {
        const wxRect movedMain(mainX, mainY, main.width, main.height);
        const wxRect clear =
            anyToKeep ? Moved(keepClear, mainX - main.x, mainY - main.y) : wxRect();
        // Beside the main window, narrower.
        const int besideMain =
            right ? area.GetRight() - movedMain.GetRight() - gap : movedMain.x - gap - area.x;
        std::vector<wxRect> windows = {
            {windowX(width), onScreenY(mainY, size.y), width, size.y},
            {windowX(besideMain), onScreenY(mainY, size.y), besideMain, size.y},
            // Below and above the main window.
            {windowX(width), movedMain.GetBottom() + 1 + gap, width, size.y},
            {windowX(width), mainY - gap - size.y, width, size.y},
        };
        if (anyToKeep) {
            // Below the boxes, above them, or beside them, as large as the
            // screen leaves room for.
            const int below = clear.GetBottom() + 1 + gap;
            const int belowHeight = std::min(size.y, area.GetBottom() + 1 - below);
            windows.emplace_back(windowX(width), below, width, belowHeight);
            const int aboveHeight = std::min(size.y, clear.y - gap - area.y);
            windows.emplace_back(windowX(width), clear.y - gap - aboveHeight, width, aboveHeight);
            const int besideWidth = std::min(
                width, right ? area.GetRight() - clear.GetRight() - gap : clear.x - gap - area.x);
            windows.emplace_back(windowX(besideWidth), onScreenY(mainY, size.y), besideWidth,
                                 size.y);
        }
        for (const wxRect& window : windows) {
            if (window.width < smallest.x || window.height < smallest.y) continue;
            if (window.y < area.y || window.GetBottom() > area.GetBottom()) continue;
            if (anyToKeep && window.Intersects(clear)) continue;
            // Within the gap of the main window counts as covering it.
            candidates.push_back({{window, movedMain.GetPosition()},
                                  SharedArea(window, wxRect(movedMain).Inflate(gap)),
                                  static_cast<long long>(size.x) * size.y -
                                      static_cast<long long>(window.width) * window.height,
                                  std::abs(mainY - main.y)});
        }
    }
    if (candidates.empty()) {
        // Even the smallest window covers the boxes: at its smallest height,
        // below them as far as the screen allows, the main window at the top.
        const int mainY = area.y;
        const wxRect clear = Moved(keepClear, mainX - main.x, mainY - main.y);
        const int height = std::min(size.y, std::max(smallest.y, area.height / 2));
        place.window = {windowX(width), onScreenY(clear.GetBottom() + 1 + gap, height), width,
                        height};
        place.main = {mainX, anyToKeep ? mainY : main.y};
        if (!anyToKeep) place.window.y = onScreenY(main.y, size.y);
        return place;
    }
    // The least covered, then the least made smaller, then the main window
    // moved least; the earlier of equals.
    const auto best = std::min_element(candidates.begin(), candidates.end(),
                                       [](const Candidate& a, const Candidate& b) {
                                           if (a.covered != b.covered) return a.covered < b.covered;
                                           if (a.lost != b.lost) return a.lost < b.lost;
                                           return a.mainMoved < b.mainMoved;
                                       });
    return best->place;
}

void PlaceBesideParent(wxTopLevelWindow& window, const wxSize& smallest) {
    wxWindow* main = window.GetParent();
    if (main == nullptr) return;
    const wxRect area = wxDisplay(main).GetClientArea();
    // The boxes where they are on the screen.
    wxRect keepClear;
    std::vector<wxWindow*> pending(main->GetChildren().begin(), main->GetChildren().end());
    while (!pending.empty()) {
        wxWindow* control = pending.back();
        pending.pop_back();
        if (control->IsTopLevel()) continue;
        if (control->GetName() == kKeepClearName) keepClear.Union(control->GetScreenRect());
        for (wxWindow* child : control->GetChildren()) pending.push_back(child);
    }
    const SideBySide place = PlaceSideBySide(main->GetRect(), keepClear, window.GetSize(), smallest,
                                             area, window.FromDIP(kBesideGap));
    if (place.main != main->GetPosition()) main->Move(place.main);
    const wxRect rect = place.window;
    if (rect.GetSize() == window.GetSize()) {
        window.Move(rect.GetPosition());
        return;
    }
    // Made smaller once the window has lowered its least size, after it
    // first shows; until then as far left or up as keeps it whole on the
    // screen, where the window manager would otherwise push it.
    window.Move(std::min(rect.x, area.GetRight() + 1 - window.GetSize().x),
                std::min(rect.y, area.GetBottom() + 1 - window.GetSize().y));
    window.CallAfter([&window, rect] { window.SetSize(rect); });
}

void CloseLinkedWindow(const char* name) {
    if (wxWindow* open = wxWindow::FindWindowByName(name)) open->Close();
}

LinkedFrame::LinkedFrame(wxWindow* parent, int linkId, const wxString& title, const char* name,
                         const wxColour& background)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, name),
      linkId_(linkId) {
    SetProgramIcon(*this);
    if (background.IsOk()) SetBackgroundColour(background);
    panel_ = new wxPanel(this);
    panel_->SetFont(SmallFont());
}

wxRect LinkedFrame::ScreenArea() {
    wxWindow* parent = GetParent();
    const int display = wxDisplay::GetFromWindow(parent != nullptr ? parent : this);
    return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
}

wxButton* LinkedFrame::AddCloseButton() {
    auto* close = new wxButton(panel_, wxID_CLOSE, "&Close");
    BindLinkedWindowKeys(*this, *close, linkId_);
    return close;
}

void LinkedFrame::FitAround(wxWindow& content, wxWindow& foot, const wxSizerFlags& footFlags,
                            const wxSize& size, const wxSize& least,
                            std::function<void()> onScreen) {
    FitAround(content, new wxSizerItem(&foot, footFlags), size, least, std::move(onScreen));
}

void LinkedFrame::FitAround(wxWindow& content, wxSizer& foot, const wxSizerFlags& footFlags,
                            const wxSize& size, const wxSize& least,
                            std::function<void()> onScreen) {
    FitAround(content, new wxSizerItem(&foot, footFlags), size, least, std::move(onScreen));
}

void LinkedFrame::FitAround(wxWindow& content, wxSizerItem* foot, const wxSize& size,
                            const wxSize& least, std::function<void()> onScreen) {
    const int gap = FromDIP(kLinkedWindowGap);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(&content, wxSizerFlags(1).Expand().Border(wxALL, gap));
    foot->SetFlag(foot->GetFlag() | wxLEFT | wxRIGHT | wxBOTTOM);
    foot->SetBorder(gap);
    column->Add(foot);
    panel_->SetSizer(column);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel_, wxSizerFlags(1).Expand());
    content.SetMinSize(size);
    SetSizerAndFit(frameSizer);
    // Lowered once the window is on screen: GTK sizes a window that is not
    // shown yet to its smallest size.
    CallAfter([this, &content, least, onScreen = std::move(onScreen)] {
        content.SetMinSize(least);
        SetMinSize(wxDefaultSize);
        if (onScreen) onScreen();
    });
}
