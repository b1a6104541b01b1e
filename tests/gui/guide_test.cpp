// The player's guide and the Windows packages' README.txt made from it,
// against the program itself: every control a player meets and every option
// of the command is named in both.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/radiobut.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "CKonwerter.h"
#include "advanced_dialog.h"
#include "gui_test_util.h"
#include "hud_picture.h"
#include "keyboard_link.h"
#include "oknoglowne.h"

namespace {

using guitest::Click;
using guitest::ScratchDir;
using guitest::ScriptedPicker;

// The guide's text with every run of blanks and line ends one blank, so
// that a name broken over two lines is still found.
std::string GuideText(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return std::regex_replace(text.str(), std::regex("[ \t\r\n]+"), " ");
}

const char* const kGuides[] = {VANTORIX_GUIDE, VANTORIX_GUIDE_TEXT};

// The labels of the buttons, links, radio buttons and check boxes among the
// window's descendants, without their mnemonic marks.
void CollectLabels(const wxWindow* window, std::set<std::string>& labels) {
    for (const wxWindow* child : window->GetChildren()) {
        if (dynamic_cast<const wxButton*>(child) || dynamic_cast<const wxHyperlinkCtrl*>(child) ||
            dynamic_cast<const wxRadioButton*>(child) || dynamic_cast<const wxCheckBox*>(child)) {
            wxString label = child->GetLabel();
            label.Replace("&", "");
            labels.insert(label.utf8_string());
        }
        CollectLabels(child, labels);
    }
}

TEST(GuideTest, NamesEveryButtonLinkAndChoiceOfTheWindows) {
    CKonwerter converter;
    auto* window = new _OknoGlowne(kMainWindowTitle, converter);
    ScriptedPicker::Log log;
    std::deque<wxString> answers;
    window->SetFilePicker(std::make_unique<ScriptedPicker>(&log, &answers));
    ScratchDir dir;
    guitest::WriteFile(dir.File("my.cfg"), "seta cg_drawfps \"1\"\n");
    answers.push_back(wxString::FromUTF8(dir.File("my.cfg")));
    Click(window, ID_BROWSE_SOURCE);
    Click(window, ID_CONVERT);
    dynamic_cast<KeyboardLink*>(window->FindWindow(kShowHudId))->Follow();
    wxWindow* picture = wxWindow::FindWindowByName(kHudPictureName);
    ASSERT_NE(picture, nullptr);
    std::set<std::string> labels;
    CollectLabels(window, labels);
    CollectLabels(picture, labels);
    {
        AdvancedDialog advanced(window, Settings());
        CollectLabels(&advanced, labels);
    }
    picture->Destroy();
    window->Destroy();
    guitest::ProcessEvents();
    // The dialog's own OK and Cancel are the toolkit's.
    labels.erase("OK");
    labels.erase("Cancel");
    ASSERT_GT(labels.size(), 10u);
    for (const char* guide : kGuides) {
        const std::string text = GuideText(guide);
        ASSERT_FALSE(text.empty()) << guide;
        for (const std::string& label : labels) {
            EXPECT_NE(text.find(label), std::string::npos) << guide << " does not name " << label;
        }
    }
}

TEST(GuideTest, NamesEveryOptionOfTheCommand) {
    std::string help;
    std::FILE* pipe = popen(VANTORIX_CONVERT " --help", "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) help.append(buffer, read);
    pclose(pipe);
    std::set<std::string> options;
    const std::regex option("(^|\\s)(--[a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
         it != std::sregex_iterator(); ++it) {
        options.insert((*it)[2]);
    }
    ASSERT_GT(options.size(), 8u) << help;
    for (const char* guide : kGuides) {
        const std::string text = GuideText(guide);
        for (const std::string& name : options) {
            EXPECT_NE(text.find(name), std::string::npos) << guide << " does not name " << name;
        }
    }
}

}  // namespace
