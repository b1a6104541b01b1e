// Moves and sizes controls so that nothing overlaps or is cut off.
#include "native_layout.h"

#include <wx/stattext.h>
#include <wx/tokenzr.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Space left between a control and the one it was moved clear of.
constexpr int kGap = 4;
// Controls side by side closer than this count as overlapping, so that a
// text never runs straight into the picture or text after it.
constexpr int kMinSideSpace = 2;
// Controls whose tops are this close stand on the same line.
constexpr int kSameLine = 4;

// The extent of a static text's lines in its own font. The toolkit's best
// size of a static text can still reflect its previous font until the next
// repaint, the text extent never does.
wxSize TextSize(const wxStaticText* text) {
    wxSize size;
    wxStringTokenizer lines(text->GetLabel(), "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens()) {
        const wxSize line = text->GetTextExtent(lines.GetNextToken());
        size.x = std::max(size.x, line.x);
        size.y += line.y;
    }
    return size;
}

}  // namespace

void FitToContent(wxWindow& control) {
    if (const auto* text = dynamic_cast<const wxStaticText*>(&control)) {
        control.SetSize(TextSize(text));
    } else {
        control.InvalidateBestSize();
        control.SetSize(control.GetBestSize());
    }
}

void ClearOverlaps(const std::vector<wxWindow*>& controls) {
    for (size_t i = 1; i < controls.size(); ++i) {
        wxWindow* control = controls[i];
        // Every move takes the control further right or down, so this ends.
        for (bool moved = true; moved;) {
            moved = false;
            for (size_t j = 0; j < i; ++j) {
                const wxRect earlier = controls[j]->GetRect();
                const wxRect rect = control->GetRect();
                wxRect reach = earlier;
                reach.width += kMinSideSpace;
                if (!rect.Intersects(reach)) continue;
                if (std::abs(rect.y - earlier.y) <= kSameLine) {
                    control->Move(earlier.GetRight() + 1 + kGap, rect.y);
                } else {
                    control->Move(rect.x, earlier.GetBottom() + 1 + kGap);
                }
                moved = true;
            }
        }
    }
}

void FitClientToChildren(wxWindow* window, int margin) {
    wxSize needed(window->GetClientSize().x, 0);
    for (const wxWindow* child : window->GetChildren()) {
        const wxRect rect = child->GetRect();
        needed.x = std::max(needed.x, rect.GetRight() + 1 + margin);
        needed.y = std::max(needed.y, rect.GetBottom() + 1 + margin);
    }
    window->SetClientSize(needed);
}
