// The About dialog: what it shows, in which fonts and colours, and that it fits.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "DLG_about.h"
#include "about_details.h"
#include "gui_test_util.h"

namespace {

enum class Kind { Picture, Text, BoldText, Link, Button };

// One control of the dialog, in the order they are made.
struct Expected {
    Kind kind;
    std::string label;  // the text, or the picture's size as "WxH"
    std::string url;    // links only
    wxPoint at;         // where the layout puts it; the theme may only push it right or down
};

std::vector<Expected> ExpectedControls() {
    const std::string mailto = "mailto:";
    return {
        {Kind::Picture, "32x32", "", {5, 5}},
        {Kind::Text, "Vantorix Config Converter\nver. 1.0", "", {40, 5}},
        {Kind::Link, kAuthorWebSite, kAuthorWebSite, {40, 33}},
        {Kind::Text, "Author:", "", {10, 60}},
        {Kind::Picture, "18x12", "", {50, 60}},
        {Kind::BoldText, kAuthorNick, "", {72, 60}},
        {Kind::Text, std::string(" (") + kAuthorNickLower + ")", "", {126, 60}},
        {Kind::Text, "e-mail:", "", {10, 74}},
        {Kind::Link, kAuthorEmail, mailto + kAuthorEmail, {44, 74}},
        {Kind::Text, "Thanks for help to:", "", {10, 100}},
        {Kind::Picture, "18x12", "", {10, 114}},
        {Kind::BoldText, kHelperNick, "", {32, 114}},
        {Kind::Link, kHelperEmail, mailto + kHelperEmail, {100, 114}},
        {Kind::Button, "OK", "", {60, 140}},
    };
}

class AboutDialogTest : public testing::Test {
protected:
    void SetUp() override {
        parent_ = new wxFrame(nullptr, wxID_ANY, "parent");
        dialog_ = new _DlgAbout(parent_);
    }
    void TearDown() override {
        dialog_->Destroy();
        parent_->Destroy();
        guitest::ProcessEvents();
    }

    wxFrame* parent_ = nullptr;
    _DlgAbout* dialog_ = nullptr;
};

TEST_F(AboutDialogTest, ShowsNameVersionAuthorAndHelper) {
    EXPECT_EQ(dialog_->GetTitle(), "About Vantorix");
    EXPECT_EQ(dialog_->GetParent(), parent_);
    EXPECT_TRUE(dialog_->HasFlag(wxCLOSE_BOX));
    EXPECT_FALSE(dialog_->HasFlag(wxRESIZE_BORDER));

    const std::vector<Expected> expected = ExpectedControls();
    const wxWindowList& children = dialog_->GetChildren();
    ASSERT_EQ(children.size(), expected.size());
    size_t i = 0;
    for (wxWindow* child : children) {
        const Expected& row = expected[i++];
        SCOPED_TRACE(testing::Message() << "control " << i << " \"" << row.label << "\"");
        EXPECT_GE(child->GetPosition().x, row.at.x);
        EXPECT_GE(child->GetPosition().y, row.at.y);
        const wxFont font = child->GetFont();
        switch (row.kind) {
            case Kind::Picture: {
                auto* picture = dynamic_cast<wxStaticBitmap*>(child);
                ASSERT_NE(picture, nullptr);
                const wxSize size = picture->GetBitmap().GetSize();
                EXPECT_EQ(std::to_string(size.x) + "x" + std::to_string(size.y), row.label);
                EXPECT_EQ(child->GetId(), wxID_STATIC);
                continue;
            }
            case Kind::Text:
            case Kind::BoldText:
                ASSERT_NE(dynamic_cast<wxStaticText*>(child), nullptr);
                EXPECT_EQ(child->GetLabel().utf8_string(), row.label);
                EXPECT_EQ(child->GetId(), wxID_STATIC);
                EXPECT_EQ(font.GetWeight(),
                          row.kind == Kind::BoldText ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
                EXPECT_FALSE(font.GetUnderlined());
                break;
            case Kind::Link: {
                auto* link = dynamic_cast<wxGenericHyperlinkCtrl*>(child);
                ASSERT_NE(link, nullptr);
                EXPECT_EQ(link->GetLabel().utf8_string(), row.label);
                EXPECT_EQ(link->GetURL().utf8_string(), row.url);
                EXPECT_EQ(child->GetId(), wxID_STATIC);
                EXPECT_EQ(link->GetNormalColour(), wxColour(0, 0, 255));
                EXPECT_EQ(link->GetVisitedColour(), wxColour(0, 0, 255));
                EXPECT_EQ(link->GetHoverColour(), wxColour(255, 0, 0));
                EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
                EXPECT_TRUE(font.GetUnderlined());
                break;
            }
            case Kind::Button:
                ASSERT_NE(dynamic_cast<wxButton*>(child), nullptr);
                EXPECT_EQ(child->GetLabel(), row.label);
                EXPECT_EQ(child->GetId(), wxID_OK);
                EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
                EXPECT_FALSE(font.GetUnderlined());
                break;
        }
        EXPECT_EQ(font.GetPointSize(), 8);
    }
}

// Links and texts drawn wider by the theme must not run into their
// neighbours, and nothing may be cut off by the dialog's edge.
TEST_F(AboutDialogTest, NoControlOverlapsAnotherOrLeavesTheDialog) {
    guitest::ExpectNoOverlapOrClipping(dialog_);
}

// OK stands in the middle, and the blank lines between the groups (the
// program, the author, the helper) stay however large the text is.
TEST_F(AboutDialogTest, OkCentredAndTheBlankLinesKept) {
    const wxWindowList& children = dialog_->GetChildren();
    const std::vector<Expected> expected = ExpectedControls();
    ASSERT_EQ(children.size(), expected.size());
    std::vector<wxRect> rects;
    for (const wxWindow* child : children) rects.push_back(child->GetRect());
    const wxRect ok = rects.back();
    const int client = dialog_->GetClientSize().x;
    EXPECT_LE(std::abs(ok.x - (client - ok.GetRight() - 1)), 1)
        << "OK from " << ok.x << " to " << ok.GetRight() << " in " << client;
    // The lowest bottom of a group's rows and the top of the next group.
    const int line = dialog_->GetCharHeight();
    const struct {
        const char* gap;
        size_t lastOfGroup;  // the rows of the group end with this control
        size_t firstOfNext;
    } gaps[] = {
        {"after the web site", 2, 3},
        {"after the author's e-mail", 8, 9},
    };
    for (const auto& row : gaps) {
        int bottom = 0;
        for (size_t k = 0; k <= row.lastOfGroup; ++k)
            bottom = std::max(bottom, rects[k].GetBottom());
        const int blank = rects[row.firstOfNext].y - bottom - 1;
        EXPECT_GE(blank, line * 2 / 3) << row.gap << ": " << blank << " pixels, a line " << line;
    }
}

}  // namespace
