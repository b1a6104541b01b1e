// The account of a conversion: recording it and telling it to a person.
#include "account.h"

#include <algorithm>

#include "config/translation.h"
#include "hud_picture/hud_drawing.h"
#include "naming.h"
#include "number_text.h"
#include "tables/tables.h"

void ConversionAccount::RecordAssignment(std::uint64_t line, int osp, int cpma,
                                         std::string_view name, std::string_view text) {
    // A name of both tables is stored, and so noted, as the OSP setting.
    if (osp >= 0) {
        ospLine[osp] = line;
    } else {
        cpmaLine[cpma] = line;
    }
    AccountLine entry;
    entry.line = line;
    entry.variable = name;
    if (cpma >= 0) {
        entry.fate = LineFate::kTakenOver;
        entry.text = text.substr(0, kAccountTextLimit);
    }
    lines.push_back(std::move(entry));
}

const char* FateText(LineFate fate) {
    return fate == LineFate::kCopied ? "copied" : "taken over";
}

const char* StatusText(ConversionStatus status) {
    switch (status) {
        case ConversionStatus::kDone: return "done";
        case ConversionStatus::kTooLarge: return "too large";
        case ConversionStatus::kFailed: break;
    }
    return "failed";
}

const char* OriginText(SectionSource how) {
    switch (how) {
        case SectionSource::kTranslated: return "translated";
        case SectionSource::kFixed:
        case SectionSource::kHudName: return "fixed";
        case SectionSource::kKept: break;
    }
    return "kept";
}

namespace {

constexpr size_t kWidth = 80;

// A text cut to fit a column, ending in "..." where it was cut.
std::string Fit(std::string_view text, size_t width) {
    if (text.size() <= width) return std::string(text);
    return std::string(text.substr(0, width > 3 ? width - 3 : 0)) + "...";
}

// "\"value\" (line 12)" or "\"value\" (default)".
std::string ValueAndLine(const SettingOrigin& origin, size_t valueWidth = 24) {
    return "\"" + Fit(origin.value, valueWidth) + "\"" +
           (origin.line != 0 ? " (line " + std::to_string(origin.line) + ")" : " (default)");
}

// A text broken into lines of at most kWidth columns at its blanks.
std::string Wrapped(const std::string& text) {
    std::string out;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    return out + line + "\n";
}

void Heading(std::string& out, const std::string& text) {
    out += '\n';
    out += text;
    out += '\n';
}

// "Chat3 (0 160 96 8)": an element and the box its drawing takes.
std::string ElementAndBox(int element, const HudBox& box) {
    return std::string(kHudNames[element]) + " (" + NumberText(box.x) + " " + NumberText(box.y) +
           " " + NumberText(box.width) + " " + NumberText(box.height) + ")";
}

// Every pair of elements the HUD draws over each other, by situation, one
// pair a line (two where it would not fit).
std::string OverlapsText(const std::vector<HudOverlap>& overlaps) {
    if (overlaps.empty()) return "\nYour new HUD draws no element over another.\n";
    std::string out;
    Heading(out, "Elements your new HUD draws over each other, each with the box it takes");
    out += "(x y width height on the game's 640 x 480 screen):\n";
    for (HudSituation situation : {HudSituation::kOneOnOne, HudSituation::kTeam}) {
        std::string pairs;
        for (const HudOverlap& overlap : overlaps) {
            if (overlap.situation != situation) continue;
            const std::string first = "    " + ElementAndBox(overlap.first, overlap.firstBox);
            const std::string second = ElementAndBox(overlap.second, overlap.secondBox);
            const bool oneLine = first.size() + 5 + second.size() <= kWidth;
            pairs += first;
            pairs += oneLine ? " and " : "\n      and ";
            pairs += second;
            pairs += '\n';
        }
        if (!pairs.empty()) out += std::string("  in a ") + SituationName(situation) + " game:\n";
        out += pairs;
    }
    return out;
}

// The remarks about the source, each wrapped to the width of the text.
std::string RemarksText(const ConversionResult& result) {
    std::string out;
    for (const std::string& warning : result.warnings) out += "\n" + Wrapped(warning);
    return out;
}

// The files of a config split for the exec buffer, the one to type first;
// nothing for a config written as one file.
std::string SplitConfigText(const ConversionResult& result) {
    if (!result.Split()) return std::string();
    std::string out = "\nThe converted config is too large for one exec, so it was split into " +
                      std::to_string(result.configParts.size()) +
                      " parts; each runs the next, and you type only the first:\n";
    for (const std::string& part : result.configParts) out += "  " + FileNameOf(part) + "\n";
    return out;
}

// The player's own values that a fixed CPMA value replaced: they change how
// the game plays, so they come first.
std::string OverriddenValuesText(const ConversionAccount& account) {
    std::string overridden;
    for (const SectionValue& value : account.section) {
        if (value.how != SectionSource::kFixed || value.own.line == 0 ||
            value.own.value == value.value) {
            continue;
        }
        overridden += "  your " + value.name + " \"" + Fit(value.own.value, 20) + "\" (line " +
                      std::to_string(value.own.line) + ") is set to \"" + Fit(value.value, 20) +
                      "\"\n";
    }
    if (overridden.empty()) return std::string();
    std::string out;
    Heading(out, "Your own values that the converted config replaces:");
    return out + overridden;
}

// Whether a line of the source assigned `name` and the CPMA section took it over.
bool TakenOver(const ConversionAccount& account, const std::string& name) {
    return std::any_of(account.lines.begin(), account.lines.end(), [&](const AccountLine& line) {
        return line.fate == LineFate::kTakenOver && line.variable == name;
    });
}

// How many source lines the CPMA section took over.
std::uint64_t TakenOverCount(const ConversionAccount& account) {
    return static_cast<std::uint64_t>(
        std::count_if(account.lines.begin(), account.lines.end(),
                      [](const AccountLine& line) { return line.fate == LineFate::kTakenOver; }));
}

// What the CPMA section writes for the variables whose lines it took over.
std::string SectionInsteadText(const ConversionAccount& account) {
    std::string instead;
    for (const SectionValue& value : account.section) {
        if (TakenOver(account, value.name)) {
            instead += "  seta " + value.name + " \"" + Fit(value.value, 40) + "\"\n";
        }
    }
    // A variable taken over but never written keeps the game's own value.
    for (const SectionRow& row : kSectionRows) {
        if (row.written) continue;
        const std::string& name = kCpmaDefaults[row.cpma].name;
        if (TakenOver(account, name)) {
            instead += "  (" + name + " is not set: the game keeps its own value)\n";
        }
    }
    if (instead.empty()) return std::string();
    return "The CPMA section sets instead:\n" + instead;
}

// The source lines left out of the copy because the CPMA section sets their
// variables, then what it sets instead.
std::string TakenOverLinesText(const ConversionAccount& account) {
    std::string taken;
    for (const AccountLine& line : account.lines) {
        if (line.fate != LineFate::kTakenOver) continue;
        const std::string number = "  line " + std::to_string(line.line) + ": ";
        taken += number + Fit(line.text, kWidth - number.size()) + "\n";
    }
    if (taken.empty()) return std::string();
    std::string out;
    Heading(out, "Lines not copied, because the CPMA section sets these variables:");
    return out + taken + SectionInsteadText(account);
}

// Each CPMA value translated from OSP settings, below the settings it came from.
std::string TranslatedValuesText(const ConversionAccount& account) {
    std::string out;
    Heading(out, "Translated from your OSP settings (OSP value -> CPMA value):");
    for (const SectionValue& value : account.section) {
        if (value.how != SectionSource::kTranslated) continue;
        std::string inputs;
        for (const SettingOrigin& origin : value.from) {
            if (!inputs.empty()) inputs += ", ";
            inputs += origin.variable + " " + ValueAndLine(origin, 12);
        }
        out += "  " + inputs + "\n      -> " + value.name + " \"" + Fit(value.value, 40) + "\"\n";
    }
    return out;
}

// The OSP settings the HUD layout read, as many a line as fit.
std::string HudInputsText(const ConversionAccount& account) {
    std::string out;
    Heading(out, "The HUD was built from these OSP settings:");
    std::string row = " ";
    for (const SettingOrigin& origin : account.hudInputs) {
        const std::string item = " " + origin.variable + " " + ValueAndLine(origin, 16) + ",";
        if (row.size() + item.size() > kWidth && row.size() > 1) {
            out += row + "\n";
            row = " ";
        }
        row += item;
    }
    if (row.size() > 1) {
        row.pop_back();  // the last item's comma
        out += row + "\n";
    }
    return out;
}

// Each replaced file and the copy of its earlier version, in full.
std::string KeptCopiesListText(const std::vector<KeptCopy>& kept) {
    if (kept.empty()) return std::string();
    std::string out;
    Heading(out, "Earlier versions of the replaced files, kept as copies:");
    for (const KeptCopy& copy : kept) out += "  " + copy.file + "\n      -> " + copy.copy + "\n";
    return out;
}

// How many source lines went into the converted config as they were.
std::string CopiedLinesText(const ConversionAccount& account) {
    const std::uint64_t copied = account.lineCount - TakenOverCount(account);
    return "\n" + std::to_string(copied) + (copied == 1 ? " line was" : " lines were") +
           " copied unchanged.\n";
}

}  // namespace

std::string ExplainText(const ConversionResult& result, const ConversionAccount& account) {
    if (!result.Converted()) return "Nothing was converted, so there is nothing to explain.\n";
    return RemarksText(result) + SplitConfigText(result) + OverriddenValuesText(account) +
           TakenOverLinesText(account) + TranslatedValuesText(account) + HudInputsText(account) +
           OverlapsText(result.hudOverlaps) + KeptCopiesListText(result.kept) +
           CopiedLinesText(account);
}
