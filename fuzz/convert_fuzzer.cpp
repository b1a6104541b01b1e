// Fuzz target: arbitrary bytes as a source config, through a whole conversion.
//
// Each input is converted in memory by ConvertInMemory, which runs the steps
// of Parsuj on strings instead of files. The result is then checked against
// a model of the same conversion, line by line: each line read by a plain
// parser of its own (not the reader's, so that a fault of the reader shows as
// a difference), its value stored the slow way, then the public steps ToHUD,
// HudFileText, SetSectionValues and ConfigSection. Rozloz is checked against
// the plain parser on every line, and so are the reader's two shortcuts: its
// quick look at a line's first bytes and its check of a long line's start.
// The same input is converted once more with a small exec limit, and its
// parts must run the same text. Any crash, sanitizer report, failed
// conversion or difference is a finding.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CKonwerter.h"
#include "config/config_writer.h"
#include "config/line_grammar.h"
#include "config/translation.h"
#include "files/files.h"
#include "hud/hud_writer.h"

namespace {

[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "convert_fuzzer: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

void Check(bool ok, const char* what) {
    if (!ok) Finding(what);
}

// The names the conversions write under; nothing is written.
constexpr const char* kSourcePath = "osp.cfg";
constexpr const char* kTargetPath = "fuzz.cfg";
constexpr const char* kTargetName = "fuzz";
// The smallest exec limit the command takes: the split conversion's parts
// each hold at most this many bytes less one.
constexpr std::uintmax_t kSmallExecLimit = 1024;

// A source line as the plain parser reads it.
struct PlainLine {
    CommandKind kind = kOtherLine;
    std::string name;
    std::string value;
};

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Where a name stands in ospVars or cpmaVars, OSP first, letters in either
// case; -1 for neither. The tables are searched row by row.
int OspRow(const CKonwerter& tables, const std::string& name) {
    const std::string lower = Lower(name);
    for (int i = 0; i < kOspVarCount; ++i) {
        if (tables.ospVars[i].name == lower) return i;
    }
    return -1;
}
int CpmaRow(const CKonwerter& tables, const std::string& name) {
    const std::string lower = Lower(name);
    for (int i = 0; i < kCpmaVarCount; ++i) {
        if (tables.cpmaVars[i].name == lower) return i;
    }
    return -1;
}

size_t SkipBlanksFrom(const std::string& line, size_t at) {
    while (at < line.size() && Blank(line[at])) ++at;
    return at;
}

// An assignment's value from `at`, after the name and its blanks: up to the
// closing quote or a tab when it opens with a quote, else up to a blank.
std::string PlainValue(const std::string& line, size_t at) {
    if (at == line.size()) return "";
    size_t end = at;
    if (line[at] == '"') {
        end = ++at;
        while (end < line.size() && line[end] != '"' && line[end] != '\t') ++end;
    } else {
        while (end < line.size() && !Blank(line[end])) ++end;
    }
    return line.substr(at, end - at);
}

// The rules of a source line, word by word. The first word (up to a blank,
// after leading blanks) followed by a blank decides: "bind" makes a binding;
// seta, set, sets or setu in any letter case an assignment whose name (its
// quotes skipped) and value follow; the name of a variable of either table,
// in any letter case, an assignment of that variable with the value after
// it, unless nothing or only a "//" comment follows. Anything else is another
// line.
PlainLine PlainParse(const CKonwerter& tables, const std::string& line) {
    PlainLine parsed;
    const size_t start = SkipBlanksFrom(line, 0);
    size_t wordEnd = start;
    while (wordEnd < line.size() && !Blank(line[wordEnd])) ++wordEnd;
    if (wordEnd == line.size()) return parsed;
    const std::string word = line.substr(start, wordEnd - start);
    const std::string lower = Lower(word);
    if (word == "bind") {
        parsed.kind = kBindLine;
    } else if (lower == "seta" || lower == "set" || lower == "sets" || lower == "setu") {
        parsed.kind = kAssignment;
    } else if (OspRow(tables, word) >= 0 || CpmaRow(tables, word) >= 0) {
        const size_t rest = SkipBlanksFrom(line, wordEnd);
        if (rest == line.size() || line.compare(rest, 2, "//") == 0) return parsed;
        parsed.kind = kAssignment;
        parsed.name = word;
        parsed.value = PlainValue(line, rest);
        return parsed;
    } else {
        return parsed;
    }
    size_t at = SkipBlanksFrom(line, wordEnd + 1);
    const bool quoted = at < line.size() && line[at] == '"';
    if (quoted) ++at;
    const size_t nameStart = at;
    while (at < line.size() && !Blank(line[at]) && line[at] != '"') ++at;
    parsed.name = line.substr(nameStart, at - nameStart);
    if (quoted && at < line.size() && line[at] == '"') ++at;
    at = SkipBlanksFrom(line, at);
    if (parsed.kind == kAssignment) {
        parsed.value = PlainValue(line, at);
        return parsed;
    }
    // A binding's command: an opening quote skipped, a closing one at the end
    // dropped, every other quote a blank.
    std::string command = line.substr(at);
    if (!command.empty() && command.front() == '"') command.erase(0, 1);
    if (!command.empty() && command.back() == '"') command.pop_back();
    for (char& c : command) {
        if (c == '"') c = ' ';
    }
    parsed.value = command;
    return parsed;
}

// What the parser promises about any line, and that it reads the line as the
// plain parser does.
void CheckParsedLine(const CKonwerter& converter, const std::string& line, const CCommand& c,
                     const PlainLine& plain) {
    Check(c.kind == kBindLine || c.kind == kAssignment || c.kind == kOtherLine,
          "Rozloz gave an unknown kind");
    Check(c.kind == plain.kind, "Rozloz gave another kind than the plain parser");
    Check(c.name == plain.name, "Rozloz gave another name than the plain parser");
    Check(c.value == plain.value, "Rozloz gave another value than the plain parser");
    if (c.kind == kOtherLine) {
        Check(c.name.empty() && c.value.empty(), "another line has a name or value");
    }
    if (c.kind == kAssignment) {
        Check(c.name.find_first_of(" \t\"") == std::string::npos,
              "an assignment's name holds a blank or a quote");
    }
    Check(c.name.size() <= line.size() && c.value.size() <= line.size(),
          "Rozloz made a name or value longer than the line");
    const std::string lower = converter.LowCase(line);
    Check(lower.size() == line.size(), "LowCase changed the length of a line without NUL");
    for (size_t i = 0; i < line.size(); ++i) {
        const char c2 = line[i];
        const char expected = (c2 >= 'A' && c2 <= 'Z') ? static_cast<char>(c2 - 'A' + 'a') : c2;
        Check(lower[i] == expected, "LowCase changed something other than A to Z");
    }
}

// The reader's shortcuts against what the plain parser makes of a line: the
// quick look at its first bytes lets an assignment of a variable of the
// tables through, and every start of the line (of its first 256 bytes) taken
// as settled stores what the whole line stores.
void CheckShortcuts(const std::string& line, int osp, int cpma, const std::string& value) {
    const bool known = osp >= 0 || cpma >= 0;
    if (known) Check(MayAssignKnownVariable(line), "the quick look turned away an assignment");
    for (size_t length = 0; length < std::min(line.size(), size_t{256}); ++length) {
        const std::string_view start(line.data(), length);
        if (!LineStartSettles(start)) continue;
        const ConfigLine read = ReadConfigLine(start);
        const bool stores =
            read.kind == kAssignment && (read.slots.osp >= 0 || read.slots.cpma >= 0);
        Check(stores == known && (!known || (read.slots.osp == osp && read.slots.cpma == cpma &&
                                             read.value == value)),
              "a settled start of a line stores otherwise than the line");
    }
}

// The destination config's copied part, computed line by line the slow way:
// a LF ends a line and so does a CR that no LF follows, a CR right before a
// LF is dropped, a NUL ends a line's text, a UTF-8 byte order mark at the
// very start is not part of the first line, and an assignment to a CPMA
// variable is not copied.
std::string CopiedLines(CKonwerter& model, std::string_view original) {
    std::string normalised(original);
    for (size_t i = 0; i < normalised.size(); ++i) {
        if (normalised[i] == '\r' && (i + 1 == normalised.size() || normalised[i + 1] != '\n')) {
            normalised[i] = '\n';
        }
    }
    std::string_view input = normalised;
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (input.substr(0, kBom.size()) == kBom) input.remove_prefix(kBom.size());
    std::string copied;
    size_t start = 0;
    while (start < input.size()) {
        const size_t end = input.find('\n', start);
        const bool ended = end != std::string_view::npos;
        std::string_view text = input.substr(start, (ended ? end : input.size()) - start);
        if (ended && !text.empty() && text.back() == '\r') text.remove_suffix(1);
        text = text.substr(0, text.find('\0'));
        const std::string line(text);
        const PlainLine plain = PlainParse(model, line);
        CheckParsedLine(model, line, model.Rozloz(line), plain);
        // The value of a variable of either table is stored, in the OSP
        // table when the name is in both.
        const int osp = plain.kind == kAssignment ? OspRow(model, plain.name) : -1;
        const int cpma = plain.kind == kAssignment ? CpmaRow(model, plain.name) : -1;
        CheckShortcuts(line, osp, cpma, plain.value);
        if (osp >= 0) {
            model.ospVars[osp].value = plain.value;
        } else if (cpma >= 0) {
            model.cpmaVars[cpma].value = plain.value;
        }
        const bool dropped = cpma >= 0;
        if (!dropped) {
            copied += line;
            if (ended) copied += '\n';
        }
        if (!ended) break;
        start = end + 1;
    }
    return copied;
}

// The text the parts of a split config run, in order, without the header of
// each part after the first and the exec line that ends each part but the
// last; checks both as it goes.
std::string Unsplit(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string_view part = parts[i];
        if (i > 0) {
            const std::string header = "//Vantorix Config Converter: part " +
                                       std::to_string(i + 1) + " of " + kTargetPath + "\n";
            Check(part.substr(0, header.size()) == header, "a part does not start with its header");
            part.remove_prefix(header.size());
        }
        if (i + 1 < parts.size()) {
            const std::string exec = "exec fuzz_" + std::to_string(i + 2) + "\n";
            Check(part.size() >= exec.size() && part.substr(part.size() - exec.size()) == exec,
                  "a part does not end by executing the next");
            part.remove_suffix(exec.size());
        }
        text += part;
    }
    return text;
}

// The same conversion with a small exec limit: either parts that each fit
// the limit and run the whole config, or the whole config as one file.
void CheckSplit(std::string_view input, const std::string& whole) {
    auto converter = std::make_unique<CKonwerter>();
    converter->sourcePath = kSourcePath;
    converter->targetPath = kTargetPath;
    converter->targetName = kTargetName;
    ConversionOptions options;
    options.execLimit = kSmallExecLimit;
    ConvertedFiles files;
    converter->ConvertInMemory(input, files, options);
    const ConversionResult& result = converter->result;
    if (!result.Converted()) Finding("the split conversion failed: " + result.error);
    Check(files.configParts.size() == result.configParts.size(),
          "the split conversion names other parts than it wrote");
    Check(result.configBytes == whole.size(), "configBytes is not the size of the whole config");
    if (files.configParts.size() == 1) {
        Check(files.configParts[0] == whole, "a config written as one file differs");
        Check(whole.size() < kSmallExecLimit || result.status == ConversionStatus::kTooLarge,
              "a config too large for the limit is neither split nor too large");
        return;
    }
    Check(result.status == ConversionStatus::kDone, "a split config is not done");
    for (const std::string& part : files.configParts) {
        Check(part.size() < kSmallExecLimit, "a part is larger than the exec limit allows");
    }
    Check(Unsplit(files.configParts) == whole, "the parts do not run the whole config");
}

// The small value readers on raw input.
void ReadValues(const CKonwerter& converter, const std::string& text) {
    const ROZMIAR size = converter.GetRozmiar(text);
    if (text.find_first_not_of("0123456789x") != std::string::npos || text.find('x') == 0) {
        Check(size.width == 16 && size.height == 16, "a malformed size is not 16 x 16");
    }
    const auto model = converter.GetModel(text);
    Check(model.first.size() + model.second.size() <= text.size(), "GetModel grew the text");
    (void)ReadInt(text);
    (void)TranslateCrosshair(text);
    (void)TranslateRailWidth(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    auto converter = std::make_unique<CKonwerter>();
    converter->sourcePath = kSourcePath;
    converter->targetPath = kTargetPath;
    converter->targetName = kTargetName;
    ConversionOptions oneFile;
    oneFile.execLimit = 0;  // one file, whatever its size
    ConvertedFiles files;
    converter->ConvertInMemory(input, files, oneFile);
    // A source the game would not read as a config is refused, and nothing
    // else is: one with a NUL byte anywhere, or whose first 64 KiB are more
    // than a tenth control bytes other than tab, line ends and form feed.
    const std::string_view sample = input.substr(0, size_t{1} << 16);
    const size_t control =
        static_cast<size_t>(std::count_if(sample.begin(), sample.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f';
        }));
    const bool noConfig =
        input.find('\0') != std::string_view::npos || control * 10 > sample.size();
    if (noConfig) {
        Check(!converter->result.Converted(), "a source that is no config was converted");
        Check(files.configParts.empty() && files.hud.empty(), "a refused source gave files");
        return 0;
    }
    if (!converter->result.Converted()) {
        Finding("the conversion failed: " + converter->result.error);
    }

    auto model = std::make_unique<CKonwerter>();
    model->targetName = kTargetName;
    std::string expectedConfig = CopiedLines(*model, input);
    model->ToHUD();
    const std::string expectedHud = HudFileText(model->hudElements);
    SetSectionValues(model->ospVars, model->cpmaVars);
    expectedConfig += ConfigSection(model->cpmaVars);

    Check(files.configParts.size() == 1, "a config without an exec limit was split");
    Check(files.configParts.front() == expectedConfig,
          "the destination config differs from the line-by-line conversion");
    Check(converter->hudFileName == "fuzz_hud.cfg", "wrong hudFileName");
    Check(converter->hudText == expectedHud, "hudText differs from the line-by-line conversion");
    Check(files.hud == expectedHud, "the HUD file differs from hudText");
    for (const CHUD& record : converter->hudElements) {
        const std::string block = converter->HUD2String(record);
        Check(block.compare(0, record.name.size() + 3, record.name + "\n{\n") == 0 &&
                  block.back() == '}',
              "a HUD block is not framed by its name and braces");
    }
    CheckSplit(input, files.configParts.front());

    ReadValues(*converter, std::string(input.substr(0, 256)));
    return 0;
}
