// The HUD file writer: one block per element, each listing only what differs from the template.
#include "hud/hud_writer.h"

#include <charconv>
#include <string_view>
#include <utility>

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

std::string ColourText(const CHUD& record) {
    if (record.colorMode == kColorOwnTeam) return "T";
    if (record.colorMode == kColorEnemy) return "E";
    return Floats(record.color);
}

// How the rows of kHudProperties compare and write a member of the record.
// Colours compare exactly, in single precision; a NaN always differs.
template <auto kMember>
bool Differs(const CHUD& record, const CHUD& base) {
    return record.*kMember != base.*kMember;
}
// A team colour differs by its mode alone; an explicit colour by its values.
bool ColourDiffers(const CHUD& record, const CHUD& base) {
    return record.colorMode == kColorExplicit ? record.color != base.color
                                              : record.colorMode != base.colorMode;
}
template <bool CHUD::*kFlag>
bool IsOn(const CHUD& record) {
    return record.*kFlag;
}
bool HasTime(const CHUD& record) {
    return record.time != 0;
}
template <std::string CHUD::*kText>
bool HasText(const CHUD& record) {
    return !(record.*kText).empty();
}
template <auto kMember>
void WriteInts(std::string& block, const CHUD& record) {
    block += JoinInts((record.*kMember).data(), (record.*kMember).size());
}
template <auto kMember>
void WriteFloats(std::string& block, const CHUD& record) {
    block += Floats(record.*kMember);
}
template <int CHUD::*kNumber>
void WriteInt(std::string& block, const CHUD& record) {
    block += std::to_string(record.*kNumber);
}
template <std::string CHUD::*kText>
void WriteQuoted(std::string& block, const CHUD& record) {
    block += '"';
    block += record.*kText;
    block += '"';
}
void WriteFont(std::string& block, const CHUD& record) {
    block += Word(kFontWords, std::size(kFontWords), record.font);
}
void WriteColour(std::string& block, const CHUD& record) {
    block += ColourText(record);
}
void WriteAlign(std::string& block, const CHUD& record) {
    block += Word(kAlignLetters, std::size(kAlignLetters), record.textalign);
}

// One property line of an element's block.
struct HudProperty {
    std::string_view name;
    // Whether the element has the property at all; null where every element has it.
    bool (*present)(const CHUD& record);
    // Whether the element's value differs from the template's.
    bool (*differs)(const CHUD& record, const CHUD& base);
    // Appends the value after the name and a blank; null for a flag, written as its name alone.
    void (*appendValue)(std::string& block, const CHUD& record);
};

// The properties in the order the HUD file lists them in a block.
// clang-format off
constexpr HudProperty kHudProperties[] = {
    {"rect",      nullptr,                Differs<&CHUD::rect>,      WriteInts<&CHUD::rect>},
    {"font",      nullptr,                Differs<&CHUD::font>,      WriteFont},
    {"fontsize",  nullptr,                Differs<&CHUD::fontsize>,  WriteInts<&CHUD::fontsize>},
    {"color",     nullptr,                ColourDiffers,             WriteColour},
    {"bgcolor",   nullptr,                Differs<&CHUD::bgcolor>,   WriteFloats<&CHUD::bgcolor>},
    {"fade",      nullptr,                Differs<&CHUD::fade>,      WriteFloats<&CHUD::fade>},
    {"angles",    nullptr,                Differs<&CHUD::angles>,    WriteInts<&CHUD::angles>},
    {"textalign", nullptr,                Differs<&CHUD::textalign>, WriteAlign},
    {"textstyle", nullptr,                Differs<&CHUD::textstyle>, WriteInt<&CHUD::textstyle>},
    {"time",      HasTime,                Differs<&CHUD::time>,      WriteInt<&CHUD::time>},
    {"fill",      IsOn<&CHUD::fill>,      Differs<&CHUD::fill>,      nullptr},
    {"monospace", IsOn<&CHUD::monospace>, Differs<&CHUD::monospace>, nullptr},
    {"doublebar", IsOn<&CHUD::doublebar>, Differs<&CHUD::doublebar>, nullptr},
    {"draw3d",    IsOn<&CHUD::draw3d>,    Differs<&CHUD::draw3d>,    nullptr},
    {"model",     HasText<&CHUD::model>,  Differs<&CHUD::model>,     WriteQuoted<&CHUD::model>},
    {"image",     HasText<&CHUD::image>,  Differs<&CHUD::image>,     WriteQuoted<&CHUD::image>},
};
// clang-format on

// Appends the line of the property in row kRow of kHudProperties where the
// element lists it. The row is a constant, so that its functions are called,
// and inlined, directly: the HUD file lists some eighty blocks.
template <size_t kRow>
void AppendProperty(std::string& block, const CHUD& record, const CHUD& base, bool isTemplate) {
    constexpr HudProperty kProperty = kHudProperties[kRow];
    if constexpr (kProperty.present != nullptr) {
        if (!kProperty.present(record)) return;
    }
    if (!isTemplate && !kProperty.differs(record, base)) return;
    block += "  ";
    block += kProperty.name;
    if constexpr (kProperty.appendValue != nullptr) {
        block += ' ';
        kProperty.appendValue(block, record);
    }
    block += '\n';
}

// Appends the line of each property of kHudProperties in turn.
template <size_t... kRows>
void AppendProperties(std::string& block, const CHUD& record, const CHUD& base, bool isTemplate,
                      std::index_sequence<kRows...>) {
    (AppendProperty<kRows>(block, record, base, isTemplate), ...);
}

// Appends the block of a record to `block`, without its line end. The template
// lists every property it has; any other element lists those that differ from
// the template's, so a value is formatted only when its line is written.
void AppendHudBlock(std::string& block, const CHUD& record, const CHUD& base) {
    const bool isTemplate = record.name == kTemplateName;
    block += record.name;
    block += "\n{\n";
    AppendProperties(block, record, base, isTemplate,
                     std::make_index_sequence<std::size(kHudProperties)>());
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
