// The main window and its button handlers.
#include "oknoglowne.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

#include "CKonwerter.h"
#include "DLG_about.h"
#include "details_window.h"
#include "hud_picture.h"
#include "keyboard_link.h"
#include "linked_window.h"
#include "logo.xpm"
#include "logo_2x.xpm"
#include "naming.h"
#include "native_layout.h"
#include "program_icon.h"
#include "read_only_box.h"
#include "report.h"
#include "report_colours.h"
#include "report_pane.h"
#include "small_font.h"
#include "undo.h"
#include "undo_link.h"

// The main window's controls that its layout moves and sizes.
struct MainControls {
    wxStaticBitmap* banner;
    wxWindow* sourceLabel;
    wxWindow* browseSource;
    wxTextCtrl* sourceText;
    wxWindow* targetLabel;
    wxWindow* browseTarget;
    wxTextCtrl* targetText;
    wxWindow* convert;
    wxWindow* advanced;
    wxWindow* about;
    wxTextCtrl* report;
    wxWindow* showHud;
    wxWindow* details;
    wxWindow* putIntoGame;
    wxWindow* undo;
};

namespace {

// Space around the controls, inside the window's edge, at 96 DPI.
constexpr int kMargin = 8;
// The window's width in the layout, and where the banner ends in it, at 96 DPI.
constexpr int kLayoutWidth = 393;
constexpr int kBannerEnd = 384;
#ifdef __WXGTK__
// GTK learns the title bar's height from the window manager only once the
// window is on screen, so the window's outer size does not tell its client
// area: that is sized from the controls. A window whose client size is set
// before it is shown is also placed centred, where it was put, rather than
// where the window manager puts new windows.
constexpr bool kClientSizeFromControls = true;
#else
constexpr bool kClientSizeFromControls = false;
#endif
// The width of the report pane's frame on each side.
constexpr int kPaneFrame = 1;
// Room the report pane keeps beside its text, in DIPs.
constexpr int kPaneTextMargin = 6;
// Room the report pane keeps above and below its lines, at 96 DPI: the
// Windows control leaves a little space around its text.
#ifdef __WXMSW__
constexpr int kPanePadding = 4;
#else
constexpr int kPanePadding = 0;
#endif

// How wide a text in the report's bold font is in the pane.
TextWidth ReportTextWidth(const wxTextCtrl& pane, const wxFont& bold) {
    return [&pane, bold](const std::string& text) {
        int width = 0;
        pane.GetTextExtent(wxString::FromUTF8(text), &width, nullptr, nullptr, nullptr, &bold);
        return width;
    };
}

// How far apart the lines of the report in the pane are: the font's height;
// on Windows, where the control spaces the lines itself, as far apart as the
// control has put the `lines` lines it holds.
int ReportLineHeight(const wxTextCtrl& pane, int lines) {
    const int fontHeight = pane.GetCharHeight();
#ifdef __WXMSW__
    if (lines > 1) {
        const wxPoint first = pane.PositionToCoords(0);
        const wxPoint last = pane.PositionToCoords(pane.XYToPosition(0, lines - 1));
        if (first != wxDefaultPosition && last != wxDefaultPosition && last.y > first.y) {
            return std::max(fontHeight, (last.y - first.y + lines - 2) / (lines - 1));
        }
    }
#else
    (void)lines;
#endif
    return fontHeight;
}

// How wide a line of the report can be without a scroll bar covering it.
int ReportLineWidth(const wxTextCtrl& pane) {
    // Less a margin for the room the control keeps beside its text, which
    // the measured widths leave out; without it a line measured as fitting
    // may still be wrapped by the control at some text sizes.
    return pane.GetSize().x - 2 * kPaneFrame - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &pane) -
           pane.FromDIP(kPaneTextMargin);
}

#ifdef __WXGTK__
// Makes the report pane show the report of a conversion into autoexec_cpma.cfg
// whole, in whole lines only, so that the last line is never cut.
void SizeReportPane(wxTextCtrl& pane) {
    // The result alone names the files; nothing is read or written.
    ConversionResult sample;
    sample.status = ConversionStatus::kDone;
    sample.configParts = {"autoexec_cpma.cfg"};
    sample.hudFile = "hud/autoexec_hud.cfg";
    const int lines = WrappedLineCount(PlainText(MakeReport(sample)), ReportLineWidth(pane),
                                       ReportTextWidth(pane, SmallFont(wxFONTWEIGHT_BOLD)));
    const int lineHeight = pane.GetCharHeight();
    const int wholeLines = std::max(lines, (pane.GetSize().y - 2 * kPaneFrame) / lineHeight);
    pane.SetSize(pane.GetSize().x, 2 * kPaneFrame + wholeLines * lineHeight);
}
#endif

// The text style of one report segment: its colour, in the report's font.
wxTextAttr ReportAttr(ReportStyle style, const wxFont& font) {
    return wxTextAttr(ReportColour(style), wxNullColour, font);
}

// A picked path's line: its label, its Browse button and the box that shows it.
struct PathRow {
    wxStaticText* label;
    wxButton* browse;
    ReadOnlyBox* box;
};

// Adds a path's line to the main window's panel, its label at `top` and the
// box and Browse a line below; the windows the links open beside the main
// window never cover the label and the box.
PathRow AddPathRow(wxWindow& panel, const wxString& label, int top, MainButtonId browse,
                   const wxFont& font) {
    PathRow row{};
    row.label = new wxStaticText(&panel, wxID_ANY, label, panel.FromDIP(wxPoint(10, top)));
    row.label->SetFont(font);
    row.browse = new wxButton(&panel, browse, "Browse", panel.FromDIP(wxPoint(300, top + 15)));
    row.browse->SetFont(font);
    row.box = new ReadOnlyBox(&panel, panel.FromDIP(wxPoint(10, top + 17)),
                              panel.FromDIP(wxSize(275, 20)));
    row.box->SetFont(font);
    row.label->SetName(kKeepClearName);
    row.box->SetName(kKeepClearName);
    return row;
}

// Adds a button of the row under the paths, its left edge at `left`.
wxButton* AddButton(wxWindow& panel, MainButtonId id, const wxString& label, int left,
                    const wxFont& font) {
    auto* button = new wxButton(&panel, id, label, panel.FromDIP(wxPoint(left, 147)));
    button->SetFont(font);
    return button;
}

// Adds the pane that shows the report, under the buttons.
ReadOnlyBox* AddReportPane(wxWindow& panel, const wxFont& font) {
    auto* pane = new ReadOnlyBox(&panel, panel.FromDIP(wxPoint(10, 175)),
                                 panel.FromDIP(wxSize(366, 60)), wxTE_MULTILINE | wxTE_RICH);
    pane->SetFont(font);
    pane->SetBackgroundColour(PaneColour());
    return pane;
}

// The banner as wide as `width`, its last column repeated: the picture ends
// in its dark ground.
wxBitmap WidenedBanner(const wxBitmap& banner, int width) {
    wxImage image = banner.ConvertToImage();
    const int narrow = image.GetWidth();
    if (width <= narrow) return banner;
    image.Resize(wxSize(width, image.GetHeight()), wxPoint(0, 0));
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = narrow; x < width; ++x) {
            image.SetRGB(x, y, image.GetRed(narrow - 1, y), image.GetGreen(narrow - 1, y),
                         image.GetBlue(narrow - 1, y));
            if (image.HasAlpha()) image.SetAlpha(x, y, image.GetAlpha(narrow - 1, y));
        }
    }
    return wxBitmap(image);
}

// Where the theme's controls or the text are larger than the layout allows
// for, moves them apart and fits the window around them; `first` on the
// window's first layout, before it is on screen.
void PlaceMainControls(wxFrame& frame, wxWindow& panel, const MainControls& c, bool first) {
    const std::vector<wxWindow*> defaultSized = {c.sourceLabel,  c.targetLabel, c.browseSource,
                                                 c.browseTarget, c.convert,     c.advanced,
                                                 c.about};
    for (wxWindow* control : defaultSized) FitToContent(*control);
    // The links stand after "Destination file:" and end with the destination
    // box; where larger text leaves them too little room, the boxes, the
    // pane and the Browse buttons beside them make room.
    const int linkGap = frame.FromDIP(kLinkGap);
    const int links = c.showHud->GetSize().x + linkGap + c.details->GetSize().x;
    const int room = c.targetText->GetRect().GetRight() - c.targetLabel->GetRect().GetRight();
    const int wider = linkGap + links - room;
    if (wider > 0) {
        for (wxWindow* box :
             {static_cast<wxWindow*>(c.sourceText), static_cast<wxWindow*>(c.targetText),
              static_cast<wxWindow*>(c.report)}) {
            box->SetSize(box->GetSize().x + wider, box->GetSize().y);
        }
        for (wxWindow* browse : {c.browseSource, c.browseTarget}) {
            browse->Move(browse->GetPosition().x + wider, browse->GetPosition().y);
        }
    }
#ifdef __WXGTK__
    if (first) {
        for (wxTextCtrl* box : {c.sourceText, c.targetText}) FitHeightToText(*box);
        SizeReportPane(*c.report);
    }
#endif
    const bool moved =
        ClearOverlaps({c.banner, c.sourceLabel, c.browseSource, c.sourceText, c.targetLabel,
                       c.browseTarget, c.targetText, c.convert, c.advanced, c.about, c.report});
    PlaceLinksOnLine({c.showHud, c.details}, c.targetLabel->GetRect(),
                     c.targetLabel->GetRect().GetRight() + 1 + linkGap,
                     c.targetText->GetRect().GetRight());
    // Put into game, when offered, above the end of the source box, where
    // the line has room for it whatever the text's size.
    PlaceLinksOnLine({c.putIntoGame}, c.sourceLabel->GetRect(),
                     c.sourceLabel->GetRect().GetRight() + 1 + linkGap,
                     c.sourceText->GetRect().GetRight());
    // Undo, when offered, on the buttons' line, ending with the report pane.
    PlaceLinksOnLine({c.undo}, c.about->GetRect(), c.about->GetRect().GetRight() + 1 + linkGap,
                     c.report->GetRect().GetRight());
    if (moved || wider > 0 || (first && kClientSizeFromControls) || !ClientHoldsChildren(&panel)) {
        FitClientToChildren(&frame, frame.FromDIP(kMargin), &panel);
    }
    // The banner spans the window as in the layout's own width, however wide
    // the controls make it.
    const int bannerWidth = panel.GetClientSize().x - c.banner->GetPosition().x -
                            frame.FromDIP(kLayoutWidth - kBannerEnd);
    if (bannerWidth > c.banner->GetSize().x) {
        c.banner->SetBitmap(WidenedBanner(c.banner->GetBitmap(), bannerWidth));
        c.banner->SetSize(bannerWidth, c.banner->GetSize().y);
    }
}

}  // namespace

_OknoGlowne::_OknoGlowne(const wxString& title, CKonwerter& converter)
    // The positions and sizes are those of a screen of 96 pixels per inch, and
    // grow with the screen's DPI on Windows (GTK scales nothing itself).
    : wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition,
              FromDIP(wxSize(kLayoutWidth, 270), nullptr), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      converter_(converter),
      filePicker_(std::make_unique<DialogFilePicker>()),
      settingsEditor_(std::make_unique<DialogSettingsEditor>()) {
    SetProgramIcon(*this);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));
    const MainControls controls = MakeControls();
    PlaceMainControls(*this, *controls_, controls, true);
    // GTK measures texts in the desktop's text scale only once the window is
    // on screen: measured again then, and the window grows where they did.
    if (kClientSizeFromControls)
        CallAfter([this, controls] { PlaceMainControls(*this, *controls_, controls, false); });
    SetUpKeyboard(controls);
    AcceptDroppedFiles();
    reportMinHeight_ = logText->GetSize().y;
    ShowScrollBarsWhenNeeded(*logText);
    Centre(wxBOTH);
    Show(true);
    controls.browseSource->SetFocus();
}

MainControls _OknoGlowne::MakeControls() {
    const wxFont font = SmallFont();
    // Set on the frame too, so the controls are measured in it from the start.
    SetFont(font);
    // The controls sit on a panel filling the window: on Windows only a panel
    // moves the focus between its controls with Tab and the arrow keys.
    controls_ = new wxPanel(this, wxID_ANY, wxPoint(0, 0), GetClientSize(), wxTAB_TRAVERSAL);
    controls_->SetBackgroundColour(GetBackgroundColour());
    controls_->SetFont(font);
    wxPanel& panel = *controls_;

    MainControls c{};
    c.banner = new wxStaticBitmap(&panel, wxID_STATIC,
                                  ScaledForDPI(*this, wxBitmap(logo_xpm), wxBitmap(logo_2x_xpm)),
                                  FromDIP(wxPoint(1, 2)));
    const PathRow source = AddPathRow(panel, "Source file:", 55, ID_BROWSE_SOURCE, font);
    c.sourceLabel = source.label;
    c.browseSource = source.browse;
    c.sourceText = sourceText = source.box;
    const PathRow target = AddPathRow(panel, "Destination file:", 105, ID_BROWSE_TARGET, font);
    c.targetLabel = target.label;
    c.browseTarget = target.browse;
    c.targetText = targetText = target.box;
    c.convert = AddButton(panel, ID_CONVERT, "Convert", 10, font);
    c.advanced = AddButton(panel, ID_ADVANCED, "Advanced...", 100, font);
    c.about = AddButton(panel, ID_ABOUT, "About...", 193, font);
    c.report = logText = AddReportPane(panel, font);
    AddLinks(c);
    return c;
}

void _OknoGlowne::AddLinks(MainControls& c) {
    // The links to the picture of the HUD and to the account of the
    // conversion, shown after one, above the end of the destination box.
    c.showHud = AddShowHudLink(*this, *controls_, converter_);
    c.details = AddDetailsLink(*this, *controls_, converter_.result, account_);
    c.putIntoGame = AddPutIntoGameLink(*controls_);
    c.putIntoGame->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { OnPutIntoGame(); });
    gameDialogs_ = std::make_unique<ModalGameDialogs>();
    c.undo = AddUndoLink(*controls_);
    c.undo->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { OnUndo(); });
}

void _OknoGlowne::SetUpKeyboard(const MainControls& c) {
    // Tab goes through the buttons in reading order, then the links, then the
    // boxes that show the paths and the report.
    tabOrder_ = {c.browseSource, c.browseTarget, c.convert, c.advanced,   c.about,      c.showHud,
                 c.details,      c.putIntoGame,  c.undo,    c.sourceText, c.targetText, c.report};
    ApplyTabOrder();
}

void _OknoGlowne::AcceptDroppedFiles() {
    // A config dropped anywhere on the window is taken as the source.
    std::vector<wxWindow*> dropTargets = {this, controls_};
    for (wxWindow* control : controls_->GetChildren()) dropTargets.push_back(control);
    for (wxWindow* target : dropTargets) {
        target->DragAcceptFiles(true);
        target->Bind(wxEVT_DROP_FILES, &_OknoGlowne::OnDropFiles, this);
    }
}

void _OknoGlowne::SetFilePicker(std::unique_ptr<FilePicker> picker) {
    filePicker_ = std::move(picker);
}

void _OknoGlowne::SetSettingsEditor(std::unique_ptr<SettingsEditor> editor) {
    settingsEditor_ = std::move(editor);
}

void _OknoGlowne::SetSettingsStore(std::unique_ptr<SettingsStore> store) {
    settingsStore_ = std::move(store);
    if (settingsStore_) settings_ = settingsStore_->Read();
}

void _OknoGlowne::SaveSettings() {
    if (settingsStore_) settingsStore_->Write(settings_);
}

void _OknoGlowne::SetGameFolders(FinderPlaces places) {
    gameFolders_ = std::make_unique<GameFolders>(std::move(places));
}

void _OknoGlowne::SetGameDialogs(std::unique_ptr<GameDialogs> dialogs) {
    gameDialogs_ = std::move(dialogs);
}

void _OknoGlowne::OnPutIntoGame() {
    if (!gameFolders_) return;
    wxWindow* const link = FindWindow(kPutIntoGameId);
    // Followed from the keyboard (or clicked, which gives it the focus too).
    const bool hadKeyboard = link != nullptr && wxWindow::FindFocus() == link;
    const bool put =
        PutIntoGameFromWindow(*this, converter_, account_, *gameFolders_, *gameDialogs_);
    if (put) {
        ShowPath(*targetText, converter_.targetPath);
        ShowReport(MakeReport(converter_.result).segments);
        const bool converted = converter_.result.Converted();
        UpdateShowHudLink(*this, converted, converter_);
        UpdateDetailsLink(*this, converted, converter_.result, account_);
        UpdateUndoLink(*this, converted ? converter_.targetPath : std::string());
    }
    if (hadKeyboard) KeepKeyboardAfterPut();
}

void _OknoGlowne::KeepKeyboardAfterPut() {
    // The link keeps the keyboard while it is still offered; once the put
    // has hidden it, Details beside it, which now tell where the files went,
    // or else Convert.
    wxWindow* target = nullptr;
    for (int id : {static_cast<int>(kPutIntoGameId), static_cast<int>(kDetailsId),
                   static_cast<int>(ID_CONVERT)}) {
        wxWindow* control = FindWindow(id);
        if (control != nullptr && control->IsShown() && control->IsEnabled()) {
            target = control;
            break;
        }
    }
    if (target == nullptr) return;
    target->SetFocus();
    TakeBackKeyboard(target);
}

void _OknoGlowne::OnUndo() {
    const UndoResult undo = UndoLastChange(converter_.targetPath);
    // The report, the HUD picture and the details spoke of the files undone.
    UpdateShowHudLink(*this, false, converter_);
    UpdateDetailsLink(*this, false, converter_.result, account_);
    HidePutIntoGameLink(*this);
    UpdateUndoLink(*this, converter_.targetPath);
    ShowReport(MakeUndoReport(undo, true).segments);
}

void _OknoGlowne::SetConfigFolderFinder(std::function<std::string()> finder) {
    configFolderFinder_ = std::move(finder);
    configFolder_.reset();
}

wxString _OknoGlowne::SourceDialogFolder() {
    // In the folder of the last source; at first where the player's configs
    // most likely are, in the game's folders, or else where a source was last
    // picked in an earlier run, or else the working folder.
    if (!converter_.sourcePath.empty()) {
        return wxFileName(wxString::FromUTF8(converter_.sourcePath)).GetPath();
    }
    if (!configFolder_ && configFolderFinder_) configFolder_ = configFolderFinder_();
    if (configFolder_ && !configFolder_->empty()) return wxString::FromUTF8(*configFolder_);
    const wxString last = wxString::FromUTF8(settings_.sourceFolder);
    if (!last.empty() && wxDirExists(last)) return last;
    return wxGetCwd();
}

void _OknoGlowne::OnBrowse1(wxCommandEvent&) {
    wxString path;
    const bool picked = filePicker_->PickOpen(this, SourceDialogFolder(), path);
    TakeBackKeyboard(FindWindow(ID_BROWSE_SOURCE));
    if (picked) TakeSource(path);
}

void _OknoGlowne::OnDropFiles(wxDropFilesEvent& event) {
    const wxString* files = event.GetFiles();
    TakeHandedFiles(std::vector<wxString>(files, files + event.GetNumberOfFiles()));
}

void _OknoGlowne::TakeHandedFiles(const std::vector<wxString>& paths) {
    if (paths.empty()) return;
    // A name given when the program starts is taken from the working folder.
    wxFileName file(paths.front());
    if (!file.MakeAbsolute()) file.Assign(paths.front());
    const wxString path = file.GetFullPath();
    const std::string shown = "\"" + path.utf8_string() + "\"";
    if (wxDirExists(path)) {
        ForgetConversion();
        ShowReport({{ReportStyle::kRed, shown + " is a folder, not a config file; "
                                                "nothing was changed."}});
        return;
    }
    if (!wxFileExists(path)) {
        ForgetConversion();
        ShowReport({{ReportStyle::kRed, shown + " does not exist; nothing was changed."}});
        return;
    }
    TakeSource(path);
    if (paths.size() > 1) {
        ShowReport({{ReportStyle::kBlack,
                     std::to_string(paths.size()) + " files were given; only the first, "},
                    {ReportStyle::kNavy, file.GetFullName().utf8_string()},
                    {ReportStyle::kBlack, ", is taken as the source."}});
    }
}

void _OknoGlowne::TakeSource(const wxString& path) {
    // A destination picked before any source is kept; otherwise the source
    // proposes one.
    converter_.SetPaths(path.utf8_string(),
                        targetBeforeSource_ ? converter_.targetPath : std::string());
    targetBeforeSource_ = false;
    settings_.sourceFolder = wxFileName(path).GetPath().utf8_string();
    SaveSettings();
    ShowPath(*sourceText, converter_.sourcePath);
    ShowPath(*targetText, converter_.targetPath);
    ForgetConversion();
}

void _OknoGlowne::ForgetConversion() {
    // The report, the HUD picture and the details spoke of the files picked before.
    ShowReport({});
    UpdateShowHudLink(*this, false, converter_);
    UpdateDetailsLink(*this, false, converter_.result, account_);
    HidePutIntoGameLink(*this);
    HideUndoLink(*this);
}

void _OknoGlowne::OnBrowse2(wxCommandEvent&) {
    // Where the destination is now, under its name; before there is one,
    // where the source dialog would open.
    wxString folder = SourceDialogFolder();
    wxString name;
    if (!converter_.targetPath.empty()) {
        const wxFileName current(wxString::FromUTF8(converter_.targetPath));
        folder = current.GetPath();
        name = current.GetFullName();
    }
    wxString path;
    const bool chosen = filePicker_->PickSave(this, folder, name, path);
    TakeBackKeyboard(FindWindow(ID_BROWSE_TARGET));
    if (!chosen) return;
    // A name typed without an extension gets ".cfg", as the game adds it to
    // what follows \exec: the report's command then runs the written file.
    // The dialog asked about replacing the name as typed; the name with
    // ".cfg" is asked about here.
    const std::string picked(path.utf8_str());
    const std::string target = WithCfgExtension(picked);
    if (target != picked && wxFileExists(wxString::FromUTF8(target)) &&
        !filePicker_->ConfirmReplace(this, wxString::FromUTF8(target))) {
        TakeBackKeyboard(FindWindow(ID_BROWSE_TARGET));
        return;
    }
    TakeBackKeyboard(FindWindow(ID_BROWSE_TARGET));
    converter_.SetPaths(converter_.sourcePath, picked);
    if (converter_.sourcePath.empty()) targetBeforeSource_ = true;
    ShowPath(*targetText, converter_.targetPath);
    ForgetConversion();
}

void _OknoGlowne::OnConvert(wxCommandEvent&) {
    converter_.Parsuj(settings_.conversion, &account_);
    if (gameFolders_) {
        CheckConversionInGame(*this, converter_.result, *gameFolders_);
    } else {
        HidePutIntoGameLink(*this);
    }
    ShowReport(MakeReport(converter_.result).segments);
    const bool converted = converter_.result.Converted();
    UpdateShowHudLink(*this, converted, converter_);
    UpdateDetailsLink(*this, converted, converter_.result, account_);
    UpdateUndoLink(*this, converted ? converter_.targetPath : std::string());
}

void _OknoGlowne::ShowPath(wxTextCtrl& box, const std::string& path) {
    ShowEndOfText(box, wxString::FromUTF8(path));
    ApplyTabOrder();
}

void _OknoGlowne::ApplyTabOrder() {
    // Set again whenever a box fills or empties: GTK takes the controls that
    // Tab reaches from the order as it is set.
    for (size_t k = 1; k < tabOrder_.size(); ++k)
        tabOrder_[k]->MoveAfterInTabOrder(tabOrder_[k - 1]);
}

void _OknoGlowne::ShowReport(const std::vector<ReportSegment>& segments) {
    wxTextCtrl& pane = *logText;
    const wxFont bold = SmallFont(wxFONTWEIGHT_BOLD);
    // Laid out in lines here, so that the pane wraps nothing itself and its
    // height follows from the number of lines.
    const std::vector<ReportSegment> lines =
        WrapReport(segments, ReportLineWidth(pane), ReportTextWidth(pane, bold));
    pane.Clear();
    for (const ReportSegment& segment : lines) {
        pane.SetDefaultStyle(ReportAttr(segment.style, bold));
        pane.AppendText(wxString::FromUTF8(segment.text));
    }

    const int lineCount = LineCount(lines);
    const int lineHeight = ReportLineHeight(pane, lineCount);
    // The pane's frame, as thick as the theme draws it, and the room inside it.
    const int padding =
        std::max(2 * kPaneFrame, pane.GetSize().y - pane.GetClientSize().y) + FromDIP(kPanePadding);
    // As tall as the report, but no shorter than the pane was at first; no
    // taller than the screen leaves room for, and then in whole lines, with the
    // scroll bar showing.
    const wxRect screen = wxDisplay(this).GetClientArea();
    const int rest = GetSize().y - pane.GetSize().y;
    const int fitting = std::max(1, (screen.height - rest - padding) / lineHeight);
    int height = padding + std::min(lineCount, fitting) * lineHeight;
    if (segments.empty() || height < reportMinHeight_) height = reportMinHeight_;
    // The window grows or shrinks by as much as the pane, and keeps its width.
    const int grown = height - pane.GetSize().y;
    if (grown != 0) {
        pane.SetSize(pane.GetSize().x, height);
        controls_->SetSize(controls_->GetSize().x, controls_->GetSize().y + grown);
        SetSize(GetSize().x, GetSize().y + grown);
        KeepOnScreen(this);
    }
    // The pane scrolls along while text is appended; bring back its first
    // lines, which say what to type in the console.
    pane.ShowPosition(0);
    ApplyTabOrder();
}

void _OknoGlowne::OnAdvanced(wxCommandEvent&) {
    Settings edited = settings_;
    if (!settingsEditor_->Edit(this, edited) || edited == settings_) return;
    settings_ = edited;
    SaveSettings();
}

void _OknoGlowne::OnAbout(wxCommandEvent&) {
    ShowAboutDialog(this);
}

// clang-format off
wxBEGIN_EVENT_TABLE(_OknoGlowne, wxFrame)
    EVT_BUTTON(ID_BROWSE_SOURCE, _OknoGlowne::OnBrowse1)
    EVT_BUTTON(ID_BROWSE_TARGET, _OknoGlowne::OnBrowse2)
    EVT_BUTTON(ID_CONVERT,       _OknoGlowne::OnConvert)
    EVT_BUTTON(ID_ADVANCED,      _OknoGlowne::OnAdvanced)
    EVT_BUTTON(ID_ABOUT,         _OknoGlowne::OnAbout)
wxEND_EVENT_TABLE()
