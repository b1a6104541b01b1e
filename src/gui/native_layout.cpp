// Moves and sizes controls so that nothing overlaps or is cut off.
#include "native_layout.h"

#include <wx/display.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

namespace {

// Space left between a control and the one it was moved clear of; this and the
// spaces below are at 96 DPI.
constexpr int kGap = 4;
// Controls side by side closer than this count as overlapping, so that a
// text never runs straight into the picture or text after it.
constexpr int kMinSideSpace = 2;
// Controls whose tops are this close stand on the same line.
constexpr int kSameLine = 4;
// Room a single-line text box needs above and below its text.
constexpr int kTextBoxPadding = 4;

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

// True when a control at `rect` overlaps one at `earlier` or stands closer
// to its right side than `sideSpace`.
bool Touch(const wxRect& rect, const wxRect& earlier, int sideSpace) {
    wxRect reach = earlier;
    reach.width += sideSpace;
    return rect.Intersects(reach);
}

}  // namespace

wxBitmap ScaledForDPI(const wxWindow& window, const wxBitmap& picture, const wxBitmap& larger) {
    const wxSize size = window.FromDIP(picture.GetSize());
    if (size == picture.GetSize()) return picture;
    const bool fromLarger = larger.IsOk() && larger.GetWidth() >= size.x;
    wxImage image = (fromLarger ? larger : picture).ConvertToImage();
    if (image.GetSize() == size) return fromLarger ? larger : picture;
    // The transparent pixels as alpha, so that smoothing blends the edges
    // rather than the colour that marks them transparent.
    if (!image.HasAlpha()) image.InitAlpha();
    image.Rescale(size.x, size.y, wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}

void FitToContent(wxWindow& control) {
    if (const auto* text = dynamic_cast<const wxStaticText*>(&control)) {
        control.SetSize(TextSize(text));
    } else {
        control.InvalidateBestSize();
        control.SetSize(control.GetBestSize());
    }
}

void FitHeightToText(wxTextCtrl& box) {
    const int needed = box.GetCharHeight() + kTextBoxPadding;
    if (box.GetSize().y < needed) box.SetSize(box.GetSize().x, needed);
}

bool ClearOverlaps(const std::vector<wxWindow*>& controls) {
    if (controls.empty()) return false;
    const wxWindow* any = controls.front();
    const int gap = any->FromDIP(kGap);
    const int sideSpace = any->FromDIP(kMinSideSpace);
    const int sameLine = any->FromDIP(kSameLine);
    // The controls as lines: each line starts with a control whose top is
    // not on the line of the one before it.
    std::vector<std::vector<wxWindow*>> lines;
    int lineTop = 0;
    for (wxWindow* control : controls) {
        const int top = control->GetPosition().y;
        if (lines.empty() || std::abs(top - lineTop) > sameLine) {
            lines.emplace_back();
            lineTop = top;
        }
        lines.back().push_back(control);
    }

    bool movedAny = false;
    // Every move takes a control further right or down, so this ends.
    for (size_t l = 0; l < lines.size(); ++l) {
        // Left to right, so a control moves to the right of its neighbour on the left.
        std::vector<wxWindow*>& line = lines[l];
        std::stable_sort(line.begin(), line.end(), [](const wxWindow* a, const wxWindow* b) {
            return a->GetPosition().x < b->GetPosition().x;
        });
        for (bool moved = true; moved;) {
            moved = false;
            for (size_t i = 1; i < line.size(); ++i) {
                for (size_t j = 0; j < i; ++j) {
                    if (!Touch(line[i]->GetRect(), line[j]->GetRect(), sideSpace)) continue;
                    line[i]->Move(line[j]->GetRect().GetRight() + 1 + gap,
                                  line[i]->GetPosition().y);
                    moved = true;
                }
            }
            // Below the lowest earlier control that one of the line's runs into.
            int below = 0;
            for (const wxWindow* control : line) {
                for (size_t e = 0; e < l; ++e) {
                    for (const wxWindow* earlier : lines[e]) {
                        const wxRect rect = earlier->GetRect();
                        if (!Touch(control->GetRect(), rect, sideSpace)) continue;
                        below =
                            std::max(below, rect.GetBottom() + 1 + gap - control->GetPosition().y);
                    }
                }
            }
            if (below > 0) {
                for (wxWindow* control : line) {
                    control->Move(control->GetPosition().x, control->GetPosition().y + below);
                }
                moved = true;
            }
            movedAny = movedAny || moved;
        }
    }
    return movedAny;
}

void FitClientToChildren(wxWindow* window, int margin, wxWindow* controls) {
    wxSize needed(window->GetClientSize().x, 0);
    for (const wxWindow* child : (controls ? controls : window)->GetChildren()) {
        const wxRect rect = child->GetRect();
        needed.x = std::max(needed.x, rect.GetRight() + 1 + margin);
        needed.y = std::max(needed.y, rect.GetBottom() + 1 + margin);
    }
    window->SetClientSize(needed);
    if (controls) controls->SetSize(wxRect(wxPoint(0, 0), needed));
}

bool ClientHoldsChildren(const wxWindow* window) {
    const wxRect client(window->GetClientSize());
    for (const wxWindow* child : window->GetChildren()) {
        if (!client.Contains(child->GetRect())) return false;
    }
    return true;
}

void KeepOnScreen(wxWindow* window) {
    const wxRect area = wxDisplay(window).GetClientArea();
    const wxRect rect = window->GetRect();
    wxPoint at = rect.GetPosition();
    at.x = std::max(area.x, std::min(at.x, area.GetRight() + 1 - rect.width));
    at.y = std::max(area.y, std::min(at.y, area.GetBottom() + 1 - rect.height));
    if (at != rect.GetPosition()) window->Move(at);
}

void ShowScrollBarsWhenNeeded(wxTextCtrl& box) {
#ifdef __WXGTK3__
    // The box's widget is the GtkScrolledWindow around its text view. The
    // function comes from the GTK library the toolkit has loaded.
    using SetOverlayScrolling = void (*)(void*, int);
    const auto setOverlayScrolling = reinterpret_cast<SetOverlayScrolling>(
        dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
    if (setOverlayScrolling != nullptr) setOverlayScrolling(box.GetHandle(), 0);
#else
    (void)box;
#endif
}

void ShowEndOfText(wxTextCtrl& box, const wxString& text) {
    box.ChangeValue(text);
    if (text.empty()) {
        box.UnsetToolTip();
    } else {
        box.SetToolTip(text);
    }
    // The caret at the end, which the box keeps in view.
    box.SetInsertionPointEnd();
    box.ShowPosition(box.GetLastPosition());
}
