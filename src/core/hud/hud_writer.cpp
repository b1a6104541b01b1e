// The HUD file writer: one block per element, each listing only what differs from the template.
#include <cerrno>
#include <cstdio>
#include <system_error>

#include "CKonwerter.h"
#include "files/files.h"
#include "hud/hud_text.h"
#include "tables/tables.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFontWords[] = {"ID", "IDBLOCK", "THREEWAVE"};
constexpr const char* kAlignLetters[] = {"L", "C", "R"};

// Codes outside their lists never come from the layout pass; print them as a
// number rather than read past the word table.
std::string Word(const char* const* words, size_t count, int code) {
    if (code >= 0 && static_cast<size_t>(code) < count) return words[code];
    return std::to_string(code);
}

std::string Floats(const std::array<float, 4>& values) {
    char text[4 * 48];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", values[0], values[1], values[2],
                  values[3]);
    return text;
}

// Exact single-precision comparison; a NaN always differs.
bool SameFloats(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    for (size_t i = 0; i < 4; ++i) {
        if (!(a[i] == b[i])) return false;
    }
    return true;
}

std::string ColourText(const CHUD& record) {
    if (record.colorMode == kColorOwnTeam) return "T";
    if (record.colorMode == kColorEnemy) return "E";
    return Floats(record.color);
}

}  // namespace

std::string CKonwerter::HUD2String(CHUD record) const {
    const CHUD& base = hudElements[kHudTemplate];
    const bool isTemplate = record.name == kTemplateName;
    std::string block = record.name + "\n{\n";
    // A property line is formatted only when it is written: most elements
    // differ from the template in a few properties.
    auto line = [&block](bool write, auto&& text) {
        if (!write) return;
        block += "  ";
        block += text();
        block += '\n';
    };

    line(isTemplate || record.rect != base.rect,
         [&] { return "rect " + JoinInts(record.rect.data(), 4); });
    line(isTemplate || record.font != base.font,
         [&] { return "font " + Word(kFontWords, std::size(kFontWords), record.font); });
    line(isTemplate || record.fontsize != base.fontsize,
         [&] { return "fontsize " + JoinInts(record.fontsize.data(), 2); });
    const bool colourDiffers = record.colorMode == kColorExplicit
                                   ? !SameFloats(record.color, base.color)
                                   : record.colorMode != base.colorMode;
    line(isTemplate || colourDiffers, [&] { return "color " + ColourText(record); });
    line(isTemplate || !SameFloats(record.bgcolor, base.bgcolor),
         [&] { return "bgcolor " + Floats(record.bgcolor); });
    line(isTemplate || !SameFloats(record.fade, base.fade),
         [&] { return "fade " + Floats(record.fade); });
    line(isTemplate || record.angles != base.angles,
         [&] { return "angles " + JoinInts(record.angles.data(), 4); });
    line(isTemplate || record.textalign != base.textalign, [&] {
        return "textalign " + Word(kAlignLetters, std::size(kAlignLetters), record.textalign);
    });
    line(isTemplate || record.textstyle != base.textstyle,
         [&] { return "textstyle " + std::to_string(record.textstyle); });
    line(record.time != 0 && (isTemplate || record.time != base.time),
         [&] { return "time " + std::to_string(record.time); });
    line(record.fill && (isTemplate || !base.fill), [] { return "fill"; });
    line(record.monospace && (isTemplate || !base.monospace), [] { return "monospace"; });
    line(record.doublebar && (isTemplate || !base.doublebar), [] { return "doublebar"; });
    line(record.draw3d && (isTemplate || !base.draw3d), [] { return "draw3d"; });
    line(!record.model.empty() && (isTemplate || record.model != base.model),
         [&] { return "model \"" + record.model + "\""; });
    line(!record.image.empty() && (isTemplate || record.image != base.image),
         [&] { return "image \"" + record.image + "\""; });
    block += "}";
    return block;
}

std::string CKonwerter::HudFileText() const {
    std::string text;
    for (const CHUD& record : hudElements) {
        text += HUD2String(record);
        text += "\n\n";
    }
    return text;
}

std::string CKonwerter::HudFilePath() const {
    return HudFilePathFor(targetPath, targetName);
}

bool CKonwerter::WriteHudFile(AtomicFile& hud) {
    const fs::path file = PathFromUtf8(HudFilePath());
    const fs::path directory = file.parent_path();
    hudFileName = HudFileName(targetName);
    hudText = HudFileText();

    std::error_code made;
    fs::create_directory(directory, made);
    std::error_code looked;
    const fs::file_status status = fs::status(directory, looked);
    if (!fs::is_directory(status)) {
        std::error_code linkLooked;
        const fs::file_status link = fs::symlink_status(directory, linkLooked);
        std::string why;
        if (fs::is_symlink(link) && !fs::exists(status)) {
            // A link that leads nowhere, or round to itself.
            why = "it is a symbolic link that leads to no directory (" +
                  ErrnoText(looked ? looked.value() : ENOENT) + ")";
        } else if (fs::exists(link)) {
            why = "a file of that name is in the way";
        } else {
            why = ErrnoText(made ? made.value() : looked ? looked.value() : EIO);
        }
        Fail("Cannot create the HUD directory \"" + Utf8FromPath(directory) + "\": " + why + ".");
        return false;
    }
    if (!hud.Open(file, "the HUD file")) {
        Fail(hud.error());
        return false;
    }
    hud.WriteText(hudText);
    if (!hud.Finish()) {
        Fail(hud.error());
        return false;
    }
    return true;
}

void CKonwerter::ZapiszHUD() {
    if (targetPath.empty()) return;
    AtomicFile hud;
    if (WriteHudFile(hud)) CommitFile(hud);
}
