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

// The top of a window of `height` at `y`, moved up or down as far as keeps
// it on the screen's work area.
int OnScreenY(const wxRect& area, int y, int height) {
    return std::max(area.y, std::min(y, area.GetBottom() + 1 - height));
}

// The places for a window that the screen cannot hold beside the main
// window: against the edge of the side with more room, the main window
// against the other, and then placed up or down, or made smaller, to miss
// the boxes.
class AgainstEdges {
public:
    AgainstEdges(const wxRect& main, const wxRect& keepClear, const wxSize& size,
                 const wxSize& smallest, const wxRect& area, int gap, bool right)
        : main_(main),
          keepClear_(keepClear),
          size_(size),
          smallest_(smallest),
          area_(area),
          gap_(gap),
          right_(right),
          mainX_(right ? area.x : std::max(area.x, area.GetRight() + 1 - main.width)),
          width_(std::max(smallest.x, std::min(size.x, area.width))),
          anyToKeep_(!keepClear.IsEmpty()) {}

    // The places that miss the boxes, with the main window at its own top,
    // at the top of the screen or at its foot.
    std::vector<Candidate> Candidates() const {
        std::vector<int> mainTops = {main_.y};
        for (int y : {area_.y, area_.GetBottom() + 1 - main_.height}) {
            if (std::find(mainTops.begin(), mainTops.end(), y) == mainTops.end())
                mainTops.push_back(y);
        }
        std::vector<Candidate> candidates;
        for (int mainY : mainTops) AddCandidates(mainY, candidates);
        return candidates;
    }

    // Where the window goes when even the smallest window covers the boxes:
    // at its smallest height, below them as far as the screen allows, the
    // main window at the top.
    SideBySide CoveringTheBoxes() const {
        const int mainY = area_.y;
        const wxRect clear = Moved(keepClear_, mainX_ - main_.x, mainY - main_.y);
        const int height = std::min(size_.y, std::max(smallest_.y, area_.height / 2));
        SideBySide place;
        place.window = {WindowX(width_), OnScreenY(area_, clear.GetBottom() + 1 + gap_, height),
                        width_, height};
        place.main = {mainX_, anyToKeep_ ? mainY : main_.y};
        if (!anyToKeep_) place.window.y = OnScreenY(area_, main_.y, size_.y);
        return place;
    }

private:
    // The left edge of a window `width` wide against the edge of its side.
    int WindowX(int width) const {
        return std::max(area_.x, right_ ? area_.GetRight() + 1 - width : area_.x);
    }

    // Adds the places that miss the boxes with the main window's top at `mainY`.
    void AddCandidates(int mainY, std::vector<Candidate>& candidates) const {
        const wxRect movedMain(mainX_, mainY, main_.width, main_.height);
        const wxRect clear =
            anyToKeep_ ? Moved(keepClear_, mainX_ - main_.x, mainY - main_.y) : wxRect();
        for (const wxRect& window : Windows(movedMain, clear)) {
            if (window.width < smallest_.x || window.height < smallest_.y) continue;
            if (window.y < area_.y || window.GetBottom() > area_.GetBottom()) continue;
            if (anyToKeep_ && window.Intersects(clear)) continue;
            // Within the gap of the main window counts as covering it.
            candidates.push_back({{window, movedMain.GetPosition()},
                                  SharedArea(window, wxRect(movedMain).Inflate(gap_)),
                                  static_cast<long long>(size_.x) * size_.y -
                                      static_cast<long long>(window.width) * window.height,
                                  std::abs(mainY - main_.y)});
        }
    }

    // The window's places beside the main window at `movedMain`, whose
    // boxes are at `clear`.
    std::vector<wxRect> Windows(const wxRect& movedMain, const wxRect& clear) const {
        const int mainY = movedMain.y;
        // Beside the main window, narrower.
        const int besideMain =
            right_ ? area_.GetRight() - movedMain.GetRight() - gap_ : movedMain.x - gap_ - area_.x;
        std::vector<wxRect> windows = {
            {WindowX(width_), OnScreenY(area_, mainY, size_.y), width_, size_.y},
            {WindowX(besideMain), OnScreenY(area_, mainY, size_.y), besideMain, size_.y},
            // Below and above the main window.
            {WindowX(width_), movedMain.GetBottom() + 1 + gap_, width_, size_.y},
            {WindowX(width_), mainY - gap_ - size_.y, width_, size_.y},
        };
        if (anyToKeep_) {
            // Below the boxes, above them, or beside them, as large as the
            // screen leaves room for.
            const int below = clear.GetBottom() + 1 + gap_;
            const int belowHeight = std::min(size_.y, area_.GetBottom() + 1 - below);
            windows.emplace_back(WindowX(width_), below, width_, belowHeight);
            const int aboveHeight = std::min(size_.y, clear.y - gap_ - area_.y);
            windows.emplace_back(WindowX(width_), clear.y - gap_ - aboveHeight, width_,
                                 aboveHeight);
            const int besideWidth =
                std::min(width_, right_ ? area_.GetRight() - clear.GetRight() - gap_
                                        : clear.x - gap_ - area_.x);
            windows.emplace_back(WindowX(besideWidth), OnScreenY(area_, mainY, size_.y),
                                 besideWidth, size_.y);
        }
        return windows;
    }

    const wxRect& main_;
    const wxRect& keepClear_;
    const wxSize size_;
    const wxSize smallest_;
    const wxRect& area_;
    const int gap_;
    // Whether the window goes against the right edge, the main window against the left.
    const bool right_;
    // Where the main window goes across.
    const int mainX_;
    // The window's width, where nothing makes it narrower.
    const int width_;
    const bool anyToKeep_;
};

// The least covered, then the least made smaller, then the main window
// moved least; the earlier of equals.
SideBySide LeastCostly(const std::vector<Candidate>& candidates) {
    const auto best = std::min_element(candidates.begin(), candidates.end(),
                                       [](const Candidate& a, const Candidate& b) {
                                           if (a.covered != b.covered) return a.covered < b.covered;
                                           if (a.lost != b.lost) return a.lost < b.lost;
                                           return a.mainMoved < b.mainMoved;
                                       });
    return best->place;
}

}  // namespace

SideBySide PlaceSideBySide(const wxRect& main, const wxRect& keepClear, const wxSize& size,
                           const wxSize& smallest, const wxRect& area, int gap) {
    SideBySide place{{0, OnScreenY(area, main.y, size.y), size.x, size.y}, main.GetPosition()};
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
    const AgainstEdges edges(main, keepClear, size, smallest, area, gap, right);
    const std::vector<Candidate> candidates = edges.Candidates();
    if (candidates.empty()) return edges.CoveringTheBoxes();
    return LeastCostly(candidates);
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
