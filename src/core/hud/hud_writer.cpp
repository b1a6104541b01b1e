// The HUD file writer: one block per element, each listing only what differs from the template.
#include "hud/hud_writer.h"

#include <charconv>


namespace {

constexpr const char* kFontWords[] = {"ID", "IDBLOCK", "THREEWAVE"};
constexpr const char* kAlignLetters[] = {"L", "C", "R"};

// Codes outside their lists never come from the layout pass; print them as a
// number rather than read past the word table.
std::string Word(const char* const* words, size_t count, int code) {
    if (code >= 0 && static_cast<size_t>(code) < count) return words[code];
    return std::to_string(code);
}

// Four values as "%.1f %.1f %.1f %.1f" prints them; to_chars rounds alike,
// without printf's reading of a format for each.
std::string Floats(const std::array<float, 4>& values) {
    char text[4 * 48];
    char* at = text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) *at++ = ' ';
        at = std::to_chars(at, text + sizeof text, static_cast<double>(values[i]),
                           std::chars_format::fixed, 1)
                 .ptr;
    }
    return std::string(text, at);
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

namespace {

// Appends the block of a record to `block`, without its line end.
void AppendHudBlock(std::string& block, const CHUD& record, const CHUD& base) {
    const bool isTemplate = record.name == kTemplateName;
    block += record.name;
    block += "\n{\n";
    // A property line is formatted only when it is written: most elements
    // differ from the template in a few properties.
    auto line = [&block](bool write, auto&& appendText) {
        if (!write) return;
        block += "  ";
        appendText();
        block += '\n';
    };

    line(isTemplate || record.rect != base.rect, [&] {
        block += "rect ";
        block += JoinInts(record.rect.data(), 4);
    });
    line(isTemplate || record.font != base.font, [&] {
        block += "font ";
        block += Word(kFontWords, std::size(kFontWords), record.font);
    });
    line(isTemplate || record.fontsize != base.fontsize, [&] {
        block += "fontsize ";
        block += JoinInts(record.fontsize.data(), 2);
    });
    const bool colourDiffers = record.colorMode == kColorExplicit
                                   ? !SameFloats(record.color, base.color)
                                   : record.colorMode != base.colorMode;
    line(isTemplate || colourDiffers, [&] {
        block += "color ";
        block += ColourText(record);
    });
    line(isTemplate || !SameFloats(record.bgcolor, base.bgcolor), [&] {
        block += "bgcolor ";
        block += Floats(record.bgcolor);
    });
    line(isTemplate || !SameFloats(record.fade, base.fade), [&] {
        block += "fade ";
        block += Floats(record.fade);
    });
    line(isTemplate || record.angles != base.angles, [&] {
        block += "angles ";
        block += JoinInts(record.angles.data(), 4);
    });
    line(isTemplate || record.textalign != base.textalign, [&] {
        block += "textalign ";
        block += Word(kAlignLetters, std::size(kAlignLetters), record.textalign);
    });
    line(isTemplate || record.textstyle != base.textstyle, [&] {
        block += "textstyle ";
        block += std::to_string(record.textstyle);
    });
    line(record.time != 0 && (isTemplate || record.time != base.time), [&] {
        block += "time ";
        block += std::to_string(record.time);
    });
    line(record.fill && (isTemplate || !base.fill), [&block] { block += "fill"; });
    line(record.monospace && (isTemplate || !base.monospace), [&block] { block += "monospace"; });
    line(record.doublebar && (isTemplate || !base.doublebar), [&block] { block += "doublebar"; });
    line(record.draw3d && (isTemplate || !base.draw3d), [&block] { block += "draw3d"; });
    line(!record.model.empty() && (isTemplate || record.model != base.model), [&] {
        block += "model \"";
        block += record.model;
        block += '"';
    });
    line(!record.image.empty() && (isTemplate || record.image != base.image), [&] {
        block += "image \"";
        block += record.image;
        block += '"';
    });
    block += "}";
}

}  // namespace

std::string HudBlock(const CHUD& record, const CHUD& base) {
    std::string block;
    AppendHudBlock(block, record, base);
    return block;
}

std::string HudFileText(const HudElements& elements) {
    // Room for the blocks of a usual HUD, whose elements differ from the
    // template in a few properties; a larger one grows the text once or twice.
    constexpr size_t kTypicalBlock = 96;
    std::string text;
    text.reserve(kTypicalBlock * kHudElementCount);
    for (const CHUD& record : elements) {
        AppendHudBlock(text, record, elements[kHudTemplate]);
        text += "\n\n";
    }
    return text;
}
