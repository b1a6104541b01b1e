// The picture of the converted HUD: the main window's Show HUD button and the picture's window.
#include "hud_picture.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "details_window.h"
#include "gui_test_util.h"
#include "hud_picture/hud_check.h"
#include "keyboard_link.h"
#include "linked_window.h"
#include "oknoglowne.h"

namespace {

using guitest::Click;
using guitest::ScratchDir;
using guitest::ScriptedPicker;
using guitest::WriteFile;

// FPS, a team overlay at the top right and team chat: elements of both situations.
constexpr const char* kConfig =
    "seta cg_drawfps \"1\"\n"
    "seta cg_drawteamoverlay \"1\"\n"
    "seta cg_teamchatheight \"3\"\n";

bool Draws(const std::vector<DrawOp>& ops, int element) {
    return std::any_of(ops.begin(), ops.end(),
                       [element](const DrawOp& op) { return op.element == element; });
}

HudPictureFrame* OpenPicture() {
    return dynamic_cast<HudPictureFrame*>(wxWindow::FindWindowByName(kHudPictureName));
}

// The control of the picture's window with this label, or null.
template <typename Control>
Control* ControlLabelled(HudPictureFrame* picture, const wxString& label) {
    for (wxWindow* child : picture->GetChildren().front()->GetChildren()) {
        auto* control = dynamic_cast<Control*>(child);
        if (control != nullptr && control->GetLabel() == label) return control;
    }
    return nullptr;
}

// Picks a game with its radio button, as a click does.
void PickGame(HudPictureFrame* picture, const wxString& label) {
    auto* radio = ControlLabelled<wxRadioButton>(picture, label);
    ASSERT_NE(radio, nullptr) << label;
    radio->SetValue(true);
    wxCommandEvent pick(wxEVT_RADIOBUTTON, radio->GetId());
    pick.SetEventObject(radio);
    radio->HandleWindowEvent(pick);
}

std::vector<int> ElementsOf(const std::vector<MarkedElement>& marks) {
    std::vector<int> elements;
    for (const MarkedElement& mark : marks) elements.push_back(mark.element);
    return elements;
}

class HudPictureTest : public testing::Test {
protected:
    void SetUp() override {
        window_ = new _OknoGlowne(kMainWindowTitle, converter_);
        window_->SetFilePicker(std::make_unique<ScriptedPicker>(&pickerLog_, &answers_));
    }

    void TearDown() override {
        if (HudPictureFrame* picture = OpenPicture()) picture->Destroy();
        window_->Destroy();
        guitest::ProcessEvents();
    }

    // Converts the config into the scratch directory.
    void Convert(const std::string& text) {
        WriteFile(dir_.File("my.cfg"), text);
        answers_.push_back(wxString::FromUTF8(dir_.File("my.cfg")));
        Click(window_, ID_BROWSE_SOURCE);
        Click(window_, ID_CONVERT);
    }

    wxWindow* ShowHud() const { return window_->FindWindow(kShowHudId); }

    // Follows the Show HUD link as a click, Enter or Space on it does.
    void FollowLink() {
        wxHyperlinkEvent event(ShowHud(), kShowHudId, "vantorix:hud");
        ShowHud()->HandleWindowEvent(event);
    }

    ScratchDir dir_;
    CKonwerter converter_;
    _OknoGlowne* window_ = nullptr;
    ScriptedPicker::Log pickerLog_;
    std::deque<wxString> answers_;
};

TEST_F(HudPictureTest, ShowHudAppearsOnlyAfterAConversionThatWroteTheHud) {
    ASSERT_NE(ShowHud(), nullptr);
    EXPECT_FALSE(ShowHud()->IsShown());
    // The controls sit on a panel filling the window. The report pane grows
    // to the report, so the controls' places are compared.
    const wxWindow* controls = window_->logText->GetParent();
    std::vector<wxPoint> before;
    for (wxWindow* child : controls->GetChildren()) before.push_back(child->GetPosition());

    Convert(kConfig);
    EXPECT_TRUE(ShowHud()->IsShown());
    // With no control moved for it (its place: the Details link's test).
    std::vector<wxPoint> after;
    for (wxWindow* child : controls->GetChildren()) after.push_back(child->GetPosition());
    EXPECT_EQ(after, before);
    guitest::ExpectNoOverlapOrClipping(window_, controls);
    // Reached from the keyboard: after About in the tab order.
    EXPECT_TRUE(ShowHud()->CanAcceptFocusFromKeyboard());
    EXPECT_EQ(window_->FindWindow(ID_ABOUT)->GetNextSibling(), ShowHud());
    EXPECT_EQ(ShowHud()->GetLabel(), "Show HUD");

    // A new pick hides it with the report: it spoke of the files before.
    Convert(kConfig);
    ASSERT_TRUE(ShowHud()->IsShown());
    answers_.push_back(wxString::FromUTF8(dir_.File("my.cfg")));
    Click(window_, ID_BROWSE_SOURCE);
    EXPECT_FALSE(ShowHud()->IsShown());

    // A conversion that fails hides it again.
    Convert(kConfig);
    ASSERT_TRUE(ShowHud()->IsShown());
    std::filesystem::remove(dir_.File("my.cfg"));
    Click(window_, ID_CONVERT);
    EXPECT_FALSE(ShowHud()->IsShown());
}

TEST_F(HudPictureTest, PictureOfTheConvertedHudInBothSituationsClosedWithEscape) {
    Convert(kConfig);
    FollowLink();
    HudPictureFrame* picture = OpenPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->IsShown());
    EXPECT_EQ(picture->GetTitle(), "HUD: my_hud.cfg");

    // The team game first, as the report names its overlaps: the FPS, the
    // team overlay and the team chat; the same operations the command draws.
    EXPECT_EQ(picture->situation(), HudSituation::kTeam);
    EXPECT_TRUE(Draws(picture->ops(), kHudTeam1));
    EXPECT_TRUE(Draws(picture->ops(), kHudChat3));
    EXPECT_TRUE(Draws(picture->ops(), kHudFps));
    EXPECT_EQ(picture->ops().size(), DrawHud(converter_.hudElements, HudSituation::kTeam).size());

    // One-on-one from its radio button: no team overlay or team chat.
    PickGame(picture, "&One-on-one");
    EXPECT_EQ(picture->situation(), HudSituation::kOneOnOne);
    EXPECT_TRUE(Draws(picture->ops(), kHudFps));
    EXPECT_FALSE(Draws(picture->ops(), kHudTeam1));
    EXPECT_FALSE(Draws(picture->ops(), kHudChat1));

    // Scaled to fit the screen, at least as large as half the game's screen.
    const wxRect area = wxDisplay(0u).GetClientArea();
    EXPECT_LE(picture->GetSize().x, area.width);
    EXPECT_LE(picture->GetSize().y, area.height);
    EXPECT_GE(picture->canvas()->GetClientSize().x, kScreenWidth / 2);
    EXPECT_FALSE(picture->canvas()->AcceptsFocus());

    // Show HUD again brings back the same window rather than a second one.
    FollowLink();
    EXPECT_EQ(OpenPicture(), picture);

    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(picture);
    picture->HandleWindowEvent(escape);
    guitest::ProcessEvents();
    EXPECT_EQ(OpenPicture(), nullptr);
}

// The picture opens at the same share of the screen's work area whatever
// the screen's scale: seven tenths of its height, or eight tenths of its
// width where that is less. The controls' room, which grows with the scale,
// is not taken from it. Run at GDK_SCALE 1 and 2 as well.
TEST_F(HudPictureTest, PictureTakesTheSameShareOfTheScreenAtEveryScale) {
    Convert(kConfig);
    FollowLink();
    HudPictureFrame* picture = OpenPicture();
    ASSERT_NE(picture, nullptr);
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxSize canvas = picture->canvas()->GetClientSize();
    const double share =
        std::min(0.7 * area.height / kScreenHeight, 0.8 * area.width / kScreenWidth);
    EXPECT_NEAR(canvas.x, kScreenWidth * share, 2) << "scale " << picture->GetDPIScaleFactor();
    EXPECT_NEAR(canvas.y, kScreenHeight * share, 2) << "scale " << picture->GetDPIScaleFactor();
    EXPECT_LE(picture->GetSize().y, area.height);
}

// The painting itself: the backdrop and the HUD's colours reach the pixels.
TEST_F(HudPictureTest, PaintsTheOperationsScaled) {
    Convert(kConfig);
    const std::vector<DrawOp> ops = DrawHud(converter_.hudElements, HudSituation::kOneOnOne);
    wxBitmap bitmap(kScreenWidth, kScreenHeight, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        PaintHud(dc, ops, 1.0, wxPoint(0, 0));
    }
    const wxImage image = bitmap.ConvertToImage();
    // The sky of the backdrop, away from every element.
    EXPECT_NEAR(image.GetRed(150, 60), 66, 3);
    EXPECT_NEAR(image.GetGreen(150, 60), 71, 3);
    EXPECT_NEAR(image.GetBlue(150, 60), 79, 3);
    // The FPS: white strokes in its cells.
    const auto fps = std::find_if(ops.begin(), ops.end(), [](const DrawOp& op) {
        return op.element == kHudFps && op.kind == DrawKind::kText && !op.shadow;
    });
    ASSERT_NE(fps, ops.end());
    int white = 0;
    int left = kScreenWidth;
    int right = 0;
    int top = kScreenHeight;
    int bottom = 0;
    const int xEnd = std::min(kScreenWidth, static_cast<int>(fps->x + 3 * fps->width) + 8);
    const int yEnd = std::min(kScreenHeight, static_cast<int>(fps->y + fps->height) + 8);
    for (int x = std::max(0, static_cast<int>(fps->x) - 8); x < xEnd; ++x) {
        for (int y = std::max(0, static_cast<int>(fps->y) - 8); y < yEnd; ++y) {
            if (image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200) {
                ++white;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    // The characters fill their cells: the text is about as wide and as
    // high as its cells, and stays inside them.
    EXPECT_GE(left, fps->x - 1);
    EXPECT_LE(right, fps->x + 3 * fps->width + 1);
    EXPECT_GT(right - left, 0.7 * 3 * fps->width);
    EXPECT_GE(top, fps->y - 1);
    EXPECT_LE(bottom, fps->y + fps->height + 1);
    EXPECT_GT(bottom - top, 0.4 * fps->height);
    EXPECT_GT(white, 20);
}

// A text's characters fill their cells as the game's do, from the top of a
// capital to the foot of a descender, whole at every scale: the small score
// digits of a real HUD (cells of 7 units, about 8 pixels in a window) keep
// their upper half, and at a large scale a digit's top is its cell's top.
TEST(HudPictureTextTest, TextsFillTheirCellsWholeAtEveryScale) {
    for (const double scale : {1.12, 1.57, 4.0}) {
        std::vector<DrawOp> ops(2);
        ops[0].kind = DrawKind::kRect;
        ops[0].width = kScreenWidth;
        ops[0].height = kScreenHeight;
        ops[0].colour = {0, 0, 0, 1};
        ops[1].kind = DrawKind::kText;
        ops[1].x = 100, ops[1].y = 100, ops[1].width = 7, ops[1].height = 7;
        ops[1].text = "88";
        ops[1].colour = {1, 1, 1, 1};
        const int width = static_cast<int>(kScreenWidth * scale);
        const int height = static_cast<int>(kScreenHeight * scale);
        wxBitmap bitmap(width, height, 24);
        {
            wxMemoryDC dc(bitmap);
            PaintHud(dc, ops, scale, wxPoint(0, 0));
        }
        const wxImage image = bitmap.ConvertToImage();
        // The ink of the characters, by rows, in and around their cells.
        const double cellTop = 100 * scale;
        const double cellHeight = 7 * scale;
        int top = height;
        int bottom = -1;
        std::vector<int> inkInRow(height, 0);
        for (int y = static_cast<int>(90 * scale); y < static_cast<int>(115 * scale); ++y) {
            for (int x = static_cast<int>(95 * scale); x < static_cast<int>(120 * scale); ++x) {
                if (image.GetRed(x, y) < 128) continue;
                ++inkInRow[y];
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        const std::string where = "scale " + std::to_string(scale);
        ASSERT_GE(bottom, 0) << where;
        EXPECT_LE(top, cellTop + 0.1 * cellHeight) << where;
        EXPECT_GE(top, cellTop - 0.1 * cellHeight - 1) << where;
        EXPECT_GE(bottom, cellTop + 0.6 * cellHeight - 1) << where;
        EXPECT_LE(bottom, cellTop + cellHeight + 1) << where;
        // Both loops of the 8s: ink in the upper half of the ink as in the lower.
        const int middle = (top + bottom) / 2;
        int upper = 0;
        int lower = 0;
        for (int y = top; y <= bottom; ++y) (y < middle ? upper : lower) += inkInRow[y];
        EXPECT_GT(upper, lower / 3) << where << ": upper " << upper << ", lower " << lower;
    }
}

// The elements that overlap in the situation shown are outlined, as the
// report's line says; the check box, on at first, hides the outlines in
// both situations until it is ticked again.
TEST_F(HudPictureTest, OverlapsAreMarkedUntilTheCheckBoxHidesThem) {
    Convert(kConfig);
    // The pane breaks long lines after a blank.
    wxString report = window_->logText->GetValue();
    report.Replace("\n", "");
    EXPECT_NE(report.Find("In a team game your new HUD draws the team chat over the item pickup"),
              wxNOT_FOUND)
        << report;
    EXPECT_TRUE(report.EndsWith("; Show HUD shows where.")) << report;
    FollowLink();
    HudPictureFrame* picture = OpenPicture();
    ASSERT_NE(picture, nullptr);
    auto* marksBox = ControlLabelled<wxCheckBox>(picture, "&Mark overlaps");
    ASSERT_NE(marksBox, nullptr);
    EXPECT_TRUE(marksBox->GetValue());
    EXPECT_TRUE(marksBox->CanAcceptFocusFromKeyboard());

    // The one-on-one HUD is clean, and the legend says so.
    picture->SetSituation(HudSituation::kOneOnOne);
    EXPECT_TRUE(picture->marks().empty());
    EXPECT_NE(ControlLabelled<wxStaticText>(picture, "no element overlaps another"), nullptr);

    picture->SetSituation(HudSituation::kTeam);
    const std::vector<int> team =
        ElementsOf(MarkedElements(converter_.result.hudOverlaps, HudSituation::kTeam));
    EXPECT_EQ(ElementsOf(picture->marks()), team);
    EXPECT_NE(std::find(team.begin(), team.end(), kHudItemPickup), team.end());
    EXPECT_NE(ControlLabelled<wxStaticText>(picture, kOverlapLegend), nullptr);

    const auto tick = [marksBox](bool on) {
        marksBox->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, marksBox->GetId());
        event.SetEventObject(marksBox);
        event.SetInt(on ? 1 : 0);
        marksBox->HandleWindowEvent(event);
    };
    // Cleared, it hides the legend of the marks with them.
    auto* legend = ControlLabelled<wxStaticText>(picture, kOverlapLegend);
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->IsShown());
    tick(false);
    EXPECT_TRUE(picture->marks().empty());
    EXPECT_FALSE(legend->IsShown());
    picture->SetSituation(HudSituation::kOneOnOne);
    picture->SetSituation(HudSituation::kTeam);
    EXPECT_TRUE(picture->marks().empty());
    tick(true);
    EXPECT_EQ(ElementsOf(picture->marks()), team);
    EXPECT_TRUE(legend->IsShown());
}

// The picture opens on the game the report names first, and a game the
// player picks stays while the window is open, whatever the next
// conversion's report names.
TEST(HudPictureSituationTest, TheGameTheReportNamesFirst) {
    const auto overlap = [](HudSituation situation) {
        HudOverlap o;
        o.situation = situation;
        return o;
    };
    const HudOverlap one = overlap(HudSituation::kOneOnOne);
    const HudOverlap team = overlap(HudSituation::kTeam);
    const struct {
        const char* what;
        std::vector<HudOverlap> overlaps;
        HudSituation expected;
    } cases[] = {
        {"no overlap", {}, HudSituation::kOneOnOne},
        {"the team game alone", {team, team}, HudSituation::kTeam},
        {"one-on-one alone", {one}, HudSituation::kOneOnOne},
        {"both, the team game's listed first", {team, one}, HudSituation::kOneOnOne},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(FirstNamedSituation(row.overlaps), row.expected) << row.what;
    }
}

TEST_F(HudPictureTest, OpensOnTheGameTheReportNamesAndKeepsThePlayersPick) {
    // Team chat over the item pickup message: the team game alone.
    Convert(kConfig);
    FollowLink();
    HudPictureFrame* picture = OpenPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->situation(), HudSituation::kTeam);
    EXPECT_TRUE(ControlLabelled<wxRadioButton>(picture, "&Team (CTF)")->GetValue());
    // A clean HUD converted while it is open, before any pick: one-on-one.
    Convert("seta cg_drawfps \"1\"\n");
    EXPECT_EQ(OpenPicture(), picture);
    EXPECT_EQ(picture->situation(), HudSituation::kOneOnOne);
    // The player's pick stays over the next conversions.
    PickGame(picture, "&Team (CTF)");
    Convert("seta cg_drawfps \"1\"\n");
    EXPECT_EQ(picture->situation(), HudSituation::kTeam);
    Convert(kConfig);
    PickGame(picture, "&One-on-one");
    Convert(kConfig);
    EXPECT_EQ(picture->situation(), HudSituation::kOneOnOne);
    // Opened again, it starts from the report once more.
    picture->Close();
    guitest::ProcessEvents();
    FollowLink();
    ASSERT_NE(OpenPicture(), nullptr);
    EXPECT_EQ(OpenPicture()->situation(), HudSituation::kTeam);
}

// The marks are drawn over the HUD: a red line around each marked box,
// where the HUD alone has none.
TEST_F(HudPictureTest, MarksAreRedOutlinesAroundTheBoxes) {
    Convert(kConfig);
    const std::vector<DrawOp> ops = DrawHud(converter_.hudElements, HudSituation::kTeam);
    const std::vector<MarkedElement> marks =
        MarkedElements(converter_.result.hudOverlaps, HudSituation::kTeam);
    ASSERT_FALSE(marks.empty());
    const auto paint = [&ops](const std::vector<MarkedElement>& drawn) {
        wxBitmap bitmap(kScreenWidth, kScreenHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            PaintHud(dc, ops, 1.0, wxPoint(0, 0), drawn);
        }
        return bitmap.ConvertToImage();
    };
    const wxImage plain = paint({});
    const wxImage marked = paint(marks);
    const auto red = [](const wxImage& image, int x, int y) {
        return image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 40 && image.GetBlue(x, y) < 40;
    };
    for (const MarkedElement& mark : marks) {
        // At scale 1 the line is two pixels wide, on the outline's edges.
        const HudBox outline = MarkOutline(mark.box, 2);
        const int left = static_cast<int>(outline.x);
        const int right = static_cast<int>(outline.x + outline.width);
        const int middle = static_cast<int>(outline.y + outline.height / 2);
        const int top = static_cast<int>(outline.y);
        const int centre = static_cast<int>(outline.x + outline.width / 2);
        const std::string where = converter_.hudElements[mark.element].name;
        EXPECT_TRUE(red(marked, left, middle)) << where;
        EXPECT_TRUE(red(marked, std::min(right, kScreenWidth - 1), middle)) << where;
        EXPECT_TRUE(red(marked, centre, top)) << where;
        EXPECT_FALSE(red(plain, left, middle)) << where;
    }
}

// Both windows speak of the last conversion: a new pick or a conversion
// that fails closes them both.
TEST_F(HudPictureTest, ANewPickOrAFailedConversionClosesBothWindows) {
    const struct {
        const char* what;
        bool convert;  // Convert pressed with the source gone, else a new pick
    } steps[] = {{"a new pick", false}, {"a failed conversion", true}};
    for (const auto& row : steps) {
        SCOPED_TRACE(row.what);
        Convert(kConfig);
        FollowLink();
        dynamic_cast<KeyboardLink*>(window_->FindWindow(kDetailsId))->Follow();
        ASSERT_NE(OpenPicture(), nullptr);
        ASSERT_NE(wxWindow::FindWindowByName(kDetailsName), nullptr);
        if (row.convert) {
            std::filesystem::remove(dir_.File("my.cfg"));
            Click(window_, ID_CONVERT);
        } else {
            answers_.push_back(wxString::FromUTF8(dir_.File("my.cfg")));
            Click(window_, ID_BROWSE_SOURCE);
        }
        guitest::ProcessEvents();
        EXPECT_EQ(OpenPicture(), nullptr);
        EXPECT_EQ(wxWindow::FindWindowByName(kDetailsName), nullptr);
    }
}

// Made as small as 300 x 200, the window stays large enough for its
// controls, whatever its legend says: none is cut off or lies over another.
TEST_F(HudPictureTest, SmallestWindowKeepsItsControlsWhole) {
    Convert(kConfig);
    FollowLink();
    HudPictureFrame* picture = OpenPicture();
    ASSERT_NE(picture, nullptr);
    guitest::RunFor(100);
    const wxWindow* panel = picture->GetChildren().front();
    for (const HudSituation situation : {HudSituation::kOneOnOne, HudSituation::kTeam}) {
        for (const bool marks : {true, false}) {
            picture->SetSituation(situation);
            picture->ShowMarks(marks);
            picture->SetSize(300, 200);
            guitest::RunFor(100);
            const std::string where =
                std::string(situation == HudSituation::kTeam ? "team" : "1v1") +
                (marks ? ", marks" : ", no marks");
            const wxRect client(panel->GetClientSize());
            std::vector<wxRect> shown;
            for (const wxWindow* child : panel->GetChildren()) {
                if (!child->IsShown()) continue;
                const wxRect rect = child->GetRect();
                EXPECT_TRUE(client.Contains(rect)) << where << ": " << child->GetLabel();
                for (const wxRect& other : shown) {
                    EXPECT_FALSE(rect.Intersects(other)) << where << ": " << child->GetLabel();
                }
                shown.push_back(rect);
            }
            EXPECT_GT(picture->canvas()->GetSize().y, 0) << where;
        }
    }
}

// Where the window goes beside the main window, on a screen of 1000 x 700,
// with nothing of the main window to keep clear.
TEST(SideBySideTest, BesideTheMainWindowWhereTheScreenHasRoom) {
    const wxRect area(0, 0, 1000, 700);
    const struct {
        const char* what;
        wxRect main;
        wxSize size;
        wxPoint window;
        wxPoint mainTo;
    } cases[] = {
        // clang-format off
        {"room on the right",      {100, 50, 300, 200}, {500, 400}, {408, 50}, {100, 50}},
        {"room on the left only",  {600, 50, 300, 200}, {500, 400}, {92, 50},  {600, 50}},
        {"room for both once the main window moves left",
                                   {300, 50, 300, 200}, {600, 400}, {400, 50}, {92, 50}},
        {"room for both once the main window moves right",
                                   {420, 50, 300, 200}, {600, 400}, {0, 50},   {608, 50}},
        {"no room: against the edge of the larger side, the main window against the other",
                                   {300, 50, 300, 200}, {900, 600}, {100, 50}, {0, 50}},
        {"no room, the larger side the left",
                                   {420, 50, 300, 200}, {900, 600}, {0, 50},   {700, 50}},
        {"no room beside it, but below the main window",
                                   {300, 50, 300, 200}, {900, 400}, {100, 258}, {0, 50}},
        {"wider than the screen: its left edge on the screen",
                                   {300, 50, 300, 200}, {1200, 600}, {0, 50},  {0, 50}},
        {"its top the main window's, kept on the screen",
                                   {100, 500, 300, 200}, {500, 400}, {408, 300}, {100, 500}},
        // clang-format on
    };
    for (const auto& row : cases) {
        const SideBySide place = PlaceSideBySide(row.main, wxRect(), row.size, row.size, area, 8);
        EXPECT_EQ(place.window.GetPosition(), row.window) << row.what;
        EXPECT_EQ(place.window.GetSize(), row.size) << row.what;
        EXPECT_EQ(place.main, row.mainTo) << row.what;
    }
}

// Where the screen cannot hold both side by side, the window covers as
// little of the main window as it can and never the path boxes: the screens
// and sizes of large text (1600 x 1000 at a text scale of 1.7, 1200 x 900 at
// 144 DPI) and of a small screen.
TEST(SideBySideTest, CoversTheLeastOfTheMainWindowAndNeverThePathBoxes) {
    const struct {
        const char* what;
        wxRect area;
        wxRect main;
        wxRect boxes;  // on the screen
        wxSize size;
        wxSize smallest;
        wxRect window;  // expected
        wxPoint mainTo;
        bool boxesClear;
    } cases[] = {
        // clang-format off
        {"1600 x 1000, text at 1.7: beside the main window, a little narrower",
         {0, 0, 1600, 1000}, {575, 150, 451, 705}, {583, 240, 440, 120}, {1159, 690}, {700, 300},
         {0, 150, 1141, 690}, {1149, 150}, true},
        {"1200 x 900 at 144 DPI: beside the main window, narrower",
         {0, 0, 1200, 900}, {300, 240, 600, 420}, {315, 330, 440, 110}, {952, 690}, {420, 300},
         {608, 210, 592, 690}, {0, 240}, true},
        {"too narrow beside the main window: above the boxes, shorter, the main window moved down",
         {0, 0, 1200, 900}, {300, 240, 600, 420}, {315, 330, 440, 110}, {952, 690}, {700, 300},
         {248, 0, 952, 562}, {0, 480}, true},
        {"no room above the boxes: beside them, over the Browse buttons",
         {0, 0, 1200, 700}, {300, 100, 600, 600}, {315, 180, 440, 110}, {952, 690}, {700, 300},
         {463, 10, 737, 690}, {0, 100}, true},
        {"no room anywhere: the smallest height, below the boxes as far as the screen allows",
         {0, 0, 640, 480}, {100, 20, 600, 460}, {115, 60, 560, 120}, {952, 560}, {600, 400},
         {0, 80, 640, 400}, {40, 0}, false},
        // clang-format on
    };
    for (const auto& row : cases) {
        const SideBySide place =
            PlaceSideBySide(row.main, row.boxes, row.size, row.smallest, row.area, 8);
        EXPECT_EQ(place.window, row.window)
            << row.what << ": at " << place.window.x << "," << place.window.y << ", "
            << place.window.width << " x " << place.window.height;
        EXPECT_EQ(place.main, row.mainTo) << row.what;
        const wxRect main(place.main, row.main.GetSize());
        wxRect boxes = row.boxes;
        boxes.Offset(place.main - row.main.GetPosition());
        EXPECT_TRUE(row.area.Contains(place.window)) << row.what;
        EXPECT_TRUE(row.area.Contains(main)) << row.what;
        EXPECT_EQ(!place.window.Intersects(boxes), row.boxesClear) << row.what;
    }
}

// The keyboard on a desktop, where a window manager gives the windows the
// focus: Tab from About reaches the link, Enter opens the picture with the
// situation in focus, Alt+T picks the team game and Escape closes it.
class HudPictureOnDesktopTest : public HudPictureTest {};

std::string Describe(const wxWindow* window) {
    if (window == nullptr) return "nothing";
    return wxString(window->GetClassInfo()->GetClassName()).utf8_string() + " \"" +
           window->GetLabel().utf8_string() + "\"";
}

TEST_F(HudPictureOnDesktopTest, KeyboardOpensPicksAndClosesThePicture) {
    if (std::getenv("VANTORIX_TEST_WINDOW_MANAGER") == nullptr) {
        GTEST_SKIP() << "needs a window manager to get the keyboard";
    }
    Convert(kConfig);
    ASSERT_TRUE(guitest::RunUntil([&] { return window_->IsActive(); }));
    window_->FindWindow(ID_ABOUT)->SetFocus();
    guitest::RunUntil([&] { return wxWindow::FindFocus() == window_->FindWindow(ID_ABOUT); });

    wxUIActionSimulator keyboard;
    keyboard.Char(WXK_TAB);
    guitest::RunUntil([&] { return wxWindow::FindFocus() == ShowHud(); }, 2000);
    ASSERT_EQ(Describe(wxWindow::FindFocus()), Describe(ShowHud()));

    keyboard.Char(WXK_RETURN);
    ASSERT_TRUE(guitest::RunUntil([&] {
        return OpenPicture() != nullptr && OpenPicture()->IsActive() &&
               wxWindow::FindFocus() != nullptr;
    }));
    HudPictureFrame* picture = OpenPicture();
    // The game the report names, in focus.
    EXPECT_EQ(Describe(wxWindow::FindFocus()), "wxRadioButton \"&Team (CTF)\"");

    keyboard.Char('o', wxMOD_ALT);
    guitest::RunUntil([&] { return picture->situation() == HudSituation::kOneOnOne; }, 2000);
    EXPECT_EQ(picture->situation(), HudSituation::kOneOnOne);
    keyboard.Char('t', wxMOD_ALT);
    guitest::RunUntil([&] { return picture->situation() == HudSituation::kTeam; }, 2000);
    EXPECT_EQ(picture->situation(), HudSituation::kTeam);

    // Alt+M hides the marks of the team game's overlaps and shows them again.
    EXPECT_FALSE(picture->marks().empty());
    keyboard.Char('m', wxMOD_ALT);
    guitest::RunUntil([&] { return picture->marks().empty(); }, 2000);
    EXPECT_TRUE(picture->marks().empty());
    keyboard.Char('m', wxMOD_ALT);
    guitest::RunUntil([&] { return !picture->marks().empty(); }, 2000);
    EXPECT_FALSE(picture->marks().empty());

    keyboard.Char(WXK_ESCAPE);
    EXPECT_TRUE(guitest::RunUntil([] { return OpenPicture() == nullptr; }, 2000));
}

// Details and the picture open beside the main window, not over it, where
// the screen has room for both; on screen, and never over the path boxes,
// in any case.
TEST_F(HudPictureOnDesktopTest, LinkedWindowsOpenBesideTheMainWindow) {
    Convert(kConfig);
    const struct {
        const char* what;
        int link;
        const char* name;
    } windows[] = {
        {"Details", kDetailsId, kDetailsName},
        {"the picture", kShowHudId, kHudPictureName},
    };
    for (const auto& row : windows) {
        SCOPED_TRACE(row.what);
        auto* link = dynamic_cast<KeyboardLink*>(window_->FindWindow(row.link));
        ASSERT_NE(link, nullptr);
        link->Follow();
        wxWindow* opened = wxWindow::FindWindowByName(row.name);
        ASSERT_NE(opened, nullptr);
        const wxRect area = wxDisplay(window_).GetClientArea();
        const bool room = window_->GetSize().x + opened->GetSize().x < area.width;
        const auto apart = [&] {
            return !opened->GetScreenRect().Intersects(window_->GetScreenRect());
        };
        if (room) {
            EXPECT_TRUE(guitest::RunUntil(apart, 2000))
                << opened->GetScreenRect().x << " beside " << window_->GetScreenRect().x;
        }
        // Never over the path boxes, wherever it goes, once it has its size.
        guitest::RunFor(500);
        wxRect boxes = window_->sourceText->GetScreenRect();
        boxes.Union(window_->targetText->GetScreenRect());
        const wxRect placed = opened->GetScreenRect();
        EXPECT_FALSE(placed.Intersects(boxes))
            << placed.x << "," << placed.y << " " << placed.width << " x " << placed.height
            << " over the boxes at " << boxes.x << "," << boxes.y << " " << boxes.width << " x "
            << boxes.height << " on a screen of " << area.width << " x " << area.height;
        EXPECT_TRUE(area.Contains(opened->GetScreenRect().GetTopLeft()));
        opened->Close();
        guitest::ProcessEvents();
        ASSERT_TRUE(guitest::RunUntil([&] { return !wxWindow::FindWindowByName(row.name); }));
    }
}

}  // namespace
