// The picture of the converted HUD: its window, its painting and the button that opens it.
#include "hud_picture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "hud_picture/hud_check.h"
#include "keyboard_link.h"
#include "linked_window.h"

namespace {

// The part of the screen's work area the picture takes at first, across or
// down, whichever is less, at every DPI: the rest down holds the window's
// title, controls and edges.
constexpr double kScreenPartAcross = 0.8;
constexpr double kScreenPartDown = 0.7;
// The least room the title, controls and edges need, at 96 DPI: on a screen
// too small for both, the picture gives way.
constexpr int kControlsRoom = 120;
// The least size of the picture once the window is on screen: half the game's screen.
const wxSize kSmallestPicture(kScreenWidth / 2, kScreenHeight / 2);

wxColour ToColour(const DrawColour& colour) {
    const auto channel = [](float value) {
        return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return wxColour(channel(colour.red), channel(colour.green), channel(colour.blue),
                    channel(colour.alpha));
}

wxGraphicsPath PathThrough(wxGraphicsContext& gc, const std::vector<DrawPoint>& points,
                           bool closed) {
    wxGraphicsPath path = gc.CreatePath();
    for (size_t k = 0; k < points.size(); ++k) {
        if (k == 0) {
            path.MoveToPoint(points[k].x, points[k].y);
        } else {
            path.AddLineToPoint(points[k].x, points[k].y);
        }
    }
    if (closed) path.CloseSubpath();
    return path;
}

// The outline around an element that overlaps another: as wide as in the
// SVG picture, in HUD units, but never thinner than this many pixels.
constexpr double kMarkStroke = 1.5;
constexpr double kMarkPixels = 2;

// What the legend says when the situation has nothing to mark.
constexpr const char* kNoOverlaps = "no element overlaps another";

// The legend's sample of a mark: a red outline the size of a small letter.
wxBitmap MarkSample(const wxWindow& window) {
    const wxSize size = window.FromDIP(wxSize(14, 9));
    wxBitmap bitmap;
    bitmap.Create(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(window.GetBackgroundColour()));
    dc.Clear();
    const int width = window.FromDIP(2);
    dc.SetPen(wxPen(ToColour(kOverlapColour), width));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(width / 2, width / 2, size.x - width, size.y - width);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The line height of the font that texts are drawn in before they are stretched to their cells.
constexpr int kTextHeight = 64;

// A text in the font and colour, on a transparent ground.
wxImage TextImage(const std::string& text, const wxFont& font, const wxColour& colour) {
    const wxString line = wxString::FromUTF8(text);
    wxMemoryDC measure;
    measure.SetFont(font);
    const wxSize size = measure.GetTextExtent(line);
    if (size.x <= 0 || size.y <= 0) return {};
    wxBitmap canvas;
    canvas.Create(size.x, size.y, 24);
    {
        wxMemoryDC dc(canvas);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(*wxWHITE);
        dc.DrawText(line, 0, 0);
    }
    // The brightness of the white text on black is how much of the colour covers a pixel.
    wxImage image = canvas.ConvertToImage();
    image.InitAlpha();
    const unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const size_t pixels = static_cast<size_t>(size.x) * static_cast<size_t>(size.y);
    for (size_t k = 0; k < pixels; ++k) {
        const int grey = (rgb[3 * k] + rgb[3 * k + 1] + rgb[3 * k + 2]) / 3;
        alpha[k] = static_cast<unsigned char>(grey * colour.Alpha() / 255);
    }
    image.SetRGB(wxRect(size), colour.Red(), colour.Green(), colour.Blue());
    return image;
}

// The rows of a text's picture that the game's character cell spans, from
// the top of a capital to the foot of a descender: the game's characters
// fill their cells, where the font's line has room above its capitals.
struct CellRows {
    double top = 0;
    double height = 1;
};

CellRows CellRowsOf(const wxFont& font) {
    const wxImage sample = TextImage("Hg", font, *wxWHITE);
    if (!sample.IsOk()) return {};
    int first = -1;
    int last = -1;
    for (int y = 0; y < sample.GetHeight(); ++y) {
        for (int x = 0; x < sample.GetWidth(); ++x) {
            if (sample.GetAlpha(x, y) >= 128) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    if (first < 0) return {0, static_cast<double>(sample.GetHeight())};
    return {static_cast<double>(first), static_cast<double>(last + 1 - first)};
}

// The graphics context that draws into the device context, where it is a
// window's or a picture's.
wxGraphicsContext* GraphicsContextOf(wxDC& dc) {
    if (auto* window = dynamic_cast<wxWindowDC*>(&dc)) return wxGraphicsContext::Create(*window);
    if (auto* memory = dynamic_cast<wxMemoryDC*>(&dc)) return wxGraphicsContext::Create(*memory);
    return nullptr;
}

// The fonts that the HUD's texts are drawn in, and the rows of their
// pictures that the game's character cells span.
struct HudFonts {
    wxFont regular{wxFontInfo(wxSize(0, kTextHeight)).Family(wxFONTFAMILY_TELETYPE)};
    wxFont bold{wxFontInfo(wxSize(0, kTextHeight)).Family(wxFONTFAMILY_TELETYPE).Bold()};
    CellRows regularRows = CellRowsOf(regular);
    CellRows boldRows = CellRowsOf(bold);
};

// Paints a text of the HUD in `colour`, the context scaled by `scale`.
void PaintText(wxGraphicsContext& gc, const DrawOp& op, const wxColour& colour, double scale,
               const HudFonts& fonts) {
    // Drawn large and stretched to its cells as a picture: text itself keeps
    // its proportions under a stretching transform on GTK. Its cell rows fill
    // the cell; the rest overhangs it.
    wxImage text = TextImage(op.text, op.bold ? fonts.bold : fonts.regular, colour);
    if (!text.IsOk()) return;
    const CellRows& rows = op.bold ? fonts.boldRows : fonts.regularRows;
    const double unit = op.height / rows.height;
    const double left = op.x * scale;
    const double top = (op.y - rows.top * unit) * scale;
    const int pixelsX =
        static_cast<int>(std::lround(op.width * static_cast<double>(op.text.size()) * scale));
    const int pixelsY = static_cast<int>(std::lround(text.GetHeight() * unit * scale));
    if (pixelsX <= 0 || pixelsY <= 0) return;
    // Shrunk here, each pixel the average of those it covers, and drawn pixel
    // for pixel: a graphics context that shrinks a picture many times over
    // samples it and drops thin strokes, and GDI+ places a stretched picture
    // on whole units.
    if (pixelsX < text.GetWidth() || pixelsY < text.GetHeight()) {
        text.Rescale(std::min(pixelsX, text.GetWidth()), std::min(pixelsY, text.GetHeight()),
                     wxIMAGE_QUALITY_BOX_AVERAGE);
    }
    gc.PushState();
    gc.Scale(1 / scale, 1 / scale);
    gc.DrawBitmap(wxBitmap(text), std::round(left), std::round(top), pixelsX, pixelsY);
    gc.PopState();
}

// Paints one drawing operation, the context scaled by `scale`.
void PaintOp(wxGraphicsContext& gc, const DrawOp& op, double scale, const HudFonts& fonts) {
    const wxColour colour = ToColour(op.colour);
    switch (op.kind) {
        case DrawKind::kRect:
            gc.SetPen(*wxTRANSPARENT_PEN);
            gc.SetBrush(gc.CreateBrush(wxBrush(colour)));
            gc.DrawRectangle(op.x, op.y, op.width, op.height);
            break;
        case DrawKind::kPolygon:
            gc.SetBrush(gc.CreateBrush(wxBrush(colour)));
            gc.FillPath(PathThrough(gc, op.points, true));
            break;
        case DrawKind::kPolyline:
            gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(colour).Width(op.lineWidth)));
            gc.StrokePath(PathThrough(gc, op.points, false));
            break;
        case DrawKind::kText: PaintText(gc, op, colour, scale, fonts); break;
    }
}

// Paints a red outline around each of the marks, the context scaled by `scale`.
void PaintMarks(wxGraphicsContext& gc, const std::vector<MarkedElement>& marks, double scale) {
    if (marks.empty()) return;
    const double stroke = std::max(kMarkStroke, kMarkPixels / scale);
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(ToColour(kOverlapColour)).Width(stroke)));
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const MarkedElement& mark : marks) {
        const HudBox outline = MarkOutline(mark.box, stroke);
        gc.DrawRectangle(outline.x, outline.y, outline.width, outline.height);
    }
}

// The picture as large as the screen's work area `area` comfortably holds,
// with room left for the controls of `window`.
wxSize OpeningPictureSize(const wxRect& area, const wxWindow& window) {
    const double scale =
        std::max(0.5, std::min({area.width * kScreenPartAcross / kScreenWidth,
                                area.height * kScreenPartDown / kScreenHeight,
                                static_cast<double>(area.height - window.FromDIP(kControlsRoom)) /
                                    kScreenHeight}));
    return wxSize(static_cast<int>(kScreenWidth * scale), static_cast<int>(kScreenHeight * scale));
}

// The canvas: the picture scaled to fit, centred, on black.
class HudCanvas : public wxWindow {
public:
    HudCanvas(wxWindow* parent, const std::vector<DrawOp>& ops,
              const std::vector<MarkedElement>& marks, wxSize size)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, size, wxWANTS_CHARS),
          ops_(ops),
          marks_(marks) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &HudCanvas::OnPaint, this);
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            Refresh();
            event.Skip();
        });
    }

    // The picture takes no keyboard focus: Tab goes between the controls.
    bool AcceptsFocus() const override { return false; }

private:
    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        const wxSize size = GetClientSize();
        const double scale = std::min(static_cast<double>(size.x) / kScreenWidth,
                                      static_cast<double>(size.y) / kScreenHeight);
        if (scale <= 0) return;
        const wxPoint origin((size.x - static_cast<int>(kScreenWidth * scale)) / 2,
                             (size.y - static_cast<int>(kScreenHeight * scale)) / 2);
        PaintHud(dc, ops_, scale, origin, marks_);
    }

    const std::vector<DrawOp>& ops_;
    const std::vector<MarkedElement>& marks_;
};

}  // namespace

void PaintHud(wxDC& dc, const std::vector<DrawOp>& ops, double scale, wxPoint origin,
              const std::vector<MarkedElement>& marks) {
    // Drawn through a graphics context, for the alpha of every colour and
    // for shapes in fractions of a pixel, on GTK and on Windows alike.
    wxGCDC gcdc;
    wxGraphicsContext* gc = GraphicsContextOf(dc);
    if (gc == nullptr) return;
    gcdc.SetGraphicsContext(gc);
    gc->Translate(origin.x, origin.y);
    gc->Scale(scale, scale);
    gc->Clip(0, 0, kScreenWidth, kScreenHeight);
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);

    const HudFonts fonts;
    for (const DrawOp& op : ops) PaintOp(*gc, op, scale, fonts);
    PaintMarks(*gc, marks, scale);
}

HudPictureFrame::HudPictureFrame(wxWindow* parent, const CKonwerter& converter)
    : LinkedFrame(parent, kShowHudId, "HUD", kHudPictureName,
                  wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)) {
    const wxSize pictureSize = OpeningPictureSize(ScreenArea(), *this);
    wxBoxSizer* row = AddFootControls();
    row->AddStretchSpacer();
    row->Add(AddCloseButton(), wxSizerFlags().CenterVertical());
    canvas_ = new HudCanvas(panel(), ops_, shownMarks_, pictureSize);
    // The window opens around the picture at its size, and the picture
    // shrinks with the window down to half the game's screen.
    FitAround(*canvas_, *row, wxSizerFlags().Expand(), pictureSize, kSmallestPicture,
              [this] { KeepControlsWhole(); });
    BindFootControls();

    ShowHud(converter);
    PlaceBesideParent(*this, SmallestSize(pictureSize));
    (situation_ == HudSituation::kTeam ? team_ : oneOnOne_)->SetFocus();
}

wxBoxSizer* HudPictureFrame::AddFootControls() {
    wxPanel* const panel = this->panel();
    auto* label = new wxStaticText(panel, wxID_ANY, "Game:");
    oneOnOne_ = new wxRadioButton(panel, wxID_ANY, "&One-on-one", wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
    team_ = new wxRadioButton(panel, wxID_ANY, "&Team (CTF)");
    marksBox_ = new wxCheckBox(panel, wxID_ANY, "&Mark overlaps");
    marksBox_->SetValue(marksShown_);
    marksBox_->SetToolTip("Outline the elements that the game draws over each other");
    legendSample_ = new wxStaticBitmap(panel, wxID_ANY, MarkSample(*panel));
    legend_ = new wxStaticText(panel, wxID_ANY, kOverlapLegend);

    const int gap = FromDIP(kLinkedWindowGap);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, wxSizerFlags().CenterVertical().Border(wxRIGHT, gap));
    row->Add(oneOnOne_, wxSizerFlags().CenterVertical().Border(wxRIGHT, gap));
    row->Add(team_, wxSizerFlags().CenterVertical().Border(wxRIGHT, 3 * gap));
    row->Add(marksBox_, wxSizerFlags().CenterVertical().Border(wxRIGHT, gap));
    row->Add(legendSample_, wxSizerFlags().CenterVertical().Border(wxRIGHT, gap / 2));
    row->Add(legend_, wxSizerFlags().CenterVertical().Border(wxRIGHT, gap));
    return row;
}

void HudPictureFrame::BindFootControls() {
    oneOnOne_->Bind(wxEVT_RADIOBUTTON,
                    [this](wxCommandEvent&) { SetSituation(HudSituation::kOneOnOne); });
    team_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetSituation(HudSituation::kTeam); });
    marksBox_->Bind(wxEVT_CHECKBOX,
                    [this](wxCommandEvent& event) { ShowMarks(event.IsChecked()); });
}

wxSize HudPictureFrame::SmallestSize(const wxSize& pictureSize) {
    // At its least the picture at half the game's screen, under the
    // controls' row whole.
    canvas_->SetMinSize(kSmallestPicture);
    const wxSize smallest = GetSizer()->ComputeFittingWindowSize(this);
    canvas_->SetMinSize(pictureSize);
    return smallest;
}

void HudPictureFrame::ShowHud(const CKonwerter& converter) {
    elements_.assign(std::begin(converter.hudElements), std::end(converter.hudElements));
    overlaps_ = converter.result.hudOverlaps;
    SetTitle(wxString::FromUTF8("HUD: " + converter.hudFileName));
    if (situationPicked_) {
        Redraw();
    } else {
        ShowSituation(FirstNamedSituation(overlaps_));
    }
}

void HudPictureFrame::SetSituation(HudSituation situation) {
    situationPicked_ = true;
    ShowSituation(situation);
}

void HudPictureFrame::ShowSituation(HudSituation situation) {
    situation_ = situation;
    oneOnOne_->SetValue(situation == HudSituation::kOneOnOne);
    team_->SetValue(situation == HudSituation::kTeam);
    Redraw();
}

void HudPictureFrame::KeepControlsWhole() {
    // The controls' row whole at its widest legend, over the smallest picture.
    SetMinClientSize(wxDefaultSize);
    SetMinClientSize(GetSizer()->ComputeFittingClientSize(this));
}

void HudPictureFrame::ShowMarks(bool show) {
    marksShown_ = show;
    marksBox_->SetValue(show);
    Redraw();
}

void HudPictureFrame::Redraw() {
    ops_ = DrawHud(elements_.data(), situation_);
    std::vector<MarkedElement> marks = MarkedElements(overlaps_, situation_);
    // The legend explains the marks while they show, or says that this game
    // has nothing to mark.
    const bool any = !marks.empty();
    const bool sample = any && marksShown_;
    const bool legend = !any || marksShown_;
    if (legendSample_->IsShown() != sample || legend_->IsShown() != legend ||
        legend_->GetLabel() != (any ? kOverlapLegend : kNoOverlaps)) {
        legendSample_->Show(sample);
        legend_->Show(legend);
        legend_->SetLabel(any ? kOverlapLegend : kNoOverlaps);
        legend_->GetParent()->Layout();
        if (IsShown()) KeepControlsWhole();
    }
    shownMarks_ = marksShown_ ? std::move(marks) : std::vector<MarkedElement>();
    canvas_->Refresh();
}

KeyboardLink* AddShowHudLink(wxWindow& frame, wxWindow& panel, const CKonwerter& converter) {
    auto* link = new KeyboardLink(&panel, kShowHudId, "Show HUD", "vantorix:hud");
    link->SetToolTip("See the converted HUD as the game shows it");
    link->Hide();
    link->Bind(wxEVT_HYPERLINK, [&frame, &converter](wxHyperlinkEvent&) {
        auto* open = dynamic_cast<HudPictureFrame*>(wxWindow::FindWindowByName(kHudPictureName));
        if (open != nullptr) {
            open->ShowHud(converter);
            open->Raise();
            return;
        }
        (new HudPictureFrame(&frame, converter))->Show();
    });
    return link;
}

HudSituation FirstNamedSituation(const std::vector<HudOverlap>& overlaps) {
    // The report names the overlaps of every game and of one-on-one before
    // those of the team game alone.
    const bool oneOnOne = std::any_of(overlaps.begin(), overlaps.end(), [](const HudOverlap& o) {
        return o.situation == HudSituation::kOneOnOne;
    });
    return overlaps.empty() || oneOnOne ? HudSituation::kOneOnOne : HudSituation::kTeam;
}

void UpdateShowHudLink(wxWindow& frame, bool hudWritten, const CKonwerter& converter) {
    if (wxWindow* link = frame.FindWindow(kShowHudId)) link->Show(hudWritten);
    if (!hudWritten) return CloseLinkedWindow(kHudPictureName);
    auto* open = dynamic_cast<HudPictureFrame*>(wxWindow::FindWindowByName(kHudPictureName));
    if (open != nullptr) open->ShowHud(converter);
}
