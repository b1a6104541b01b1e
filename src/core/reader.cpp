// Reading and storing: the conversion driver, the line parser and the store of assignments.
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "CKonwerter.h"
#include "account.h"
#include "files.h"
#include "tables.h"

namespace fs = std::filesystem;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One source line split into views of its text.
struct ParsedLine {
    CommandKind kind = kOtherLine;
    std::string_view name;
    std::string_view value;  // for a "bind" line: the raw rest of the line
};

ParsedLine ParseLine(std::string_view line) {
    ParsedLine parsed;
    const size_t n = line.size();
    size_t pos = 0;
    while (pos < n && IsBlank(line[pos])) ++pos;
    const std::string_view rest = line.substr(pos);
    // True, with pos moved past the word, when the line starts with the word and a blank.
    auto keyword = [&](std::string_view word) {
        if (rest.size() <= word.size() || rest.substr(0, word.size()) != word ||
            !IsBlank(rest[word.size()])) {
            return false;
        }
        pos += word.size();
        return true;
    };
    if (keyword("bind")) {
        parsed.kind = kBindLine;
    } else if (keyword("seta") || keyword("set")) {
        parsed.kind = kAssignment;
    } else {
        return parsed;
    }
    while (pos < n && IsBlank(line[pos])) ++pos;

    const bool quotedName = pos < n && line[pos] == '"';
    if (quotedName) ++pos;
    const size_t nameStart = pos;
    while (pos < n && !IsBlank(line[pos]) && line[pos] != '"') ++pos;
    parsed.name = line.substr(nameStart, pos - nameStart);
    if (quotedName && pos < n && line[pos] == '"') ++pos;
    while (pos < n && IsBlank(line[pos])) ++pos;

    if (parsed.kind == kBindLine) {
        parsed.value = line.substr(pos);
        return parsed;
    }
    if (pos >= n) return parsed;
    size_t valueStart = pos;
    if (line[pos] == '"') {
        valueStart = ++pos;
        while (pos < n && line[pos] != '"' && line[pos] != '\t') ++pos;
    } else {
        while (pos < n && !IsBlank(line[pos])) ++pos;
    }
    parsed.value = line.substr(valueStart, pos - valueStart);
    return parsed;
}

// The key binding's command as the parser reports it: an opening quote is
// skipped, a closing quote at the end dropped, other quotes become blanks.
std::string BindValue(std::string_view rest) {
    if (!rest.empty() && rest.front() == '"') rest.remove_prefix(1);
    std::string value(rest);
    if (!value.empty() && value.back() == '"') value.pop_back();
    for (char& c : value) {
        if (c == '"') c = ' ';
    }
    return value;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The game ends a config line at a CR as well as at a LF, so a CR that no LF
// follows (configs saved with old Mac line ends) ends a line here too. The
// last byte of the text is taken as followed by nothing.
void EndLinesAtLoneCarriageReturns(char* text, size_t size) {
    if (std::memchr(text, '\r', size) == nullptr) return;
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '\r' && (i + 1 == size || text[i + 1] != '\n')) text[i] = '\n';
    }
}

}  // namespace

std::string CKonwerter::LowCase(std::string text) const {
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

CCommand CKonwerter::Rozloz(std::string line) const {
    const ParsedLine parsed = ParseLine(line);
    CCommand command;
    command.kind = parsed.kind;
    command.name = std::string(parsed.name);
    command.value = parsed.kind == kBindLine ? BindValue(parsed.value) : std::string(parsed.value);
    return command;
}

namespace {

// Where a variable name, in any letter case, stands in the two tables.
VariableSlots SlotsOf(std::string_view name) {
    // Every table name is short; a longer name cannot match.
    char lower[32];
    if (name.size() > sizeof lower) return {};
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        lower[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return FindVariable(std::string_view(lower, name.size()));
}

}  // namespace

void CKonwerter::Zapisywarka(CCommand command) {
    if (command.kind != kAssignment) return;
    StoreValue(SlotsOf(command.name), command.value);
}

void CKonwerter::StoreValue(VariableSlots slots, std::string_view value) {
    // A name of both tables is stored as the OSP setting.
    if (slots.osp >= 0) {
        ospVars[slots.osp].value.assign(value);
    } else if (slots.cpma >= 0) {
        cpmaVars[slots.cpma].value.assign(value);
    }
}

bool CKonwerter::StoreLine(std::string_view line, std::uint64_t number) {
    const ParsedLine parsed = ParseLine(line);
    if (parsed.kind != kAssignment) return true;
    const VariableSlots slots = SlotsOf(parsed.name);
    if (slots.osp < 0 && slots.cpma < 0) return true;
    StoreValue(slots, parsed.value);
    if (account != nullptr) {
        account->RecordAssignment(number, slots.osp, slots.cpma,
                                  slots.osp >= 0 ? ospVars[slots.osp].name : cpmaVars[slots.cpma].name,
                                  line);
    }
    return slots.cpma < 0;
}

bool CKonwerter::CopySource(std::FILE* source, AtomicFile& target) {
    // Lines are handled where they lie in the read buffer; only a line that
    // runs across the end of the buffer is gathered in `pending`. Copied lines
    // that stand in the buffer exactly as they are written out go out as one
    // run, so the destination gets a write per buffer or per dropped line
    // rather than two per line.
    std::vector<char> buffer(1 << 16);
    std::string pending;
    bool atStart = true;
    std::uint64_t lineNumber = 0;

    // Cuts a line to the text that is copied (up to a NUL, without the
    // carriage return of a CR LF end), stores its assignment and tells
    // whether the line is copied. NULs are rare, so a buffer without one
    // spares every line of it the search.
    auto keep = [&](std::string_view& line, bool ended, bool mayHoldNul) {
        if (ended && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (mayHoldNul) {
            const size_t nul = line.find('\0');
            if (nul != std::string_view::npos) line = line.substr(0, nul);
        }
        return StoreLine(line, ++lineNumber);
    };
    auto copyLine = [&](std::string_view line, bool ended) {
        if (!keep(line, ended, true)) return;
        target.WriteText(line);
        if (ended) target.WriteText("\n");
    };

    // A CR at the end of a read waits for the next one, which tells whether
    // a LF follows it.
    size_t heldBack = 0;
    for (;;) {
        const size_t got =
            std::fread(buffer.data() + heldBack, 1, buffer.size() - heldBack, source);
        if (got == 0 && heldBack == 0) break;
        size_t size = heldBack + got;
        heldBack = 0;
        if (got != 0 && buffer[size - 1] == '\r') {
            heldBack = 1;
            --size;
        }
        EndLinesAtLoneCarriageReturns(buffer.data(), size);
        std::string_view data(buffer.data(), size);
        if (atStart) {
            atStart = false;
            if (data.substr(0, kUtf8Bom.size()) == kUtf8Bom) data.remove_prefix(kUtf8Bom.size());
        }
        const bool bufferHasNul = std::memchr(data.data(), '\0', data.size()) != nullptr;
        size_t runStart = 0;  // first byte of data not yet written or skipped
        size_t lineStart = 0;
        for (size_t end = data.find('\n'); end != std::string_view::npos;
             lineStart = end + 1, end = data.find('\n', lineStart)) {
            if (!pending.empty()) {
                pending.append(data.substr(0, end));
                copyLine(pending, true);
                pending.clear();
                runStart = end + 1;
                continue;
            }
            std::string_view line = data.substr(lineStart, end - lineStart);
            if (!keep(line, true, bufferHasNul)) {
                target.WriteText(data.substr(runStart, lineStart - runStart));
                runStart = end + 1;
            } else if (line.size() != end - lineStart) {
                // Copied shorter than it stands: the run ends with the copied
                // text and goes on from the line end.
                target.WriteText(data.substr(runStart, lineStart + line.size() - runStart));
                runStart = end;
            }
        }
        target.WriteText(data.substr(runStart, lineStart - runStart));
        pending.append(data.substr(lineStart));
        if (heldBack != 0) buffer[0] = '\r';
    }
    if (std::ferror(source)) {
        errors.push_back("Cannot read the source file \"" + sourcePath + "\": " +
                         ErrnoText(errno) + ".");
        return false;
    }
    if (!pending.empty()) copyLine(pending, false);
    if (account != nullptr) account->lineCount = lineNumber;
    if (target.failed()) {
        errors.push_back(target.error());
        return false;
    }
    return true;
}

bool CKonwerter::OpenSource(UniqueFile& source) {
    const fs::path path = PathFromUtf8(sourcePath);
    const std::string quoted = "\"" + sourcePath + "\"";
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) {
        errors.push_back("Cannot read the source file " + quoted + ": it is a directory.");
        return false;
    }
    // A pipe would block the open and a device such as /dev/zero never ends.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        errors.push_back("Cannot read the source file " + quoted + ": it is not a regular file.");
        return false;
    }
    source.reset(OpenFile(path, "rb"));
    if (source == nullptr) {
        errors.push_back("Cannot open the source file " + quoted + ": " + ErrnoText(errno) + ".");
        return false;
    }
    if (SameFile(path, PathFromUtf8(targetPath))) {
        errors.push_back("The destination file \"" + targetPath +
                         "\" is the source file itself. Choose another destination.");
        return false;
    }
    if (SameFile(path, PathFromUtf8(HudFilePath()))) {
        errors.push_back("The HUD file \"" + HudFilePath() +
                         "\" would replace the source file. Choose another destination.");
        return false;
    }
    return true;
}

void CKonwerter::Parsuj() {
    if (account != nullptr) account->Clear();
    Convert();
    if (account != nullptr) account->Close(*this);
}

void CKonwerter::Convert() {
    errors.clear();
    Init();
    if (sourcePath.empty()) {
        errors.push_back("No source file chosen.");
        return;
    }
    if (targetPath.empty()) {
        errors.push_back("No destination file chosen.");
        return;
    }
    UniqueFile source;
    if (!OpenSource(source)) return;

    // Both outputs are completed in temporary files first and put in place
    // together, HUD file first, so a failure anywhere leaves the old pair of
    // files as it was; the temporary files go with the locals.
    AtomicFile config;
    if (!config.Open(PathFromUtf8(targetPath), "the destination config")) {
        errors.push_back(config.error());
        return;
    }
    if (!CopySource(source.get(), config)) return;
    source.reset();
    if (account != nullptr) {
        for (int i = 0; i < kCpmaVarCount; ++i) account->assignedCpma[i] = cpmaVars[i].value;
    }

    ToHUD();
    AtomicFile hud;
    if (!WriteHudFile(hud) || !FinishConfig(config)) return;
    if (!CommitFile(hud)) return;
    CommitFile(config);
}

bool CKonwerter::CommitFile(AtomicFile& file) {
    if (file.Commit()) return true;
    errors.push_back(file.error());
    return false;
}
