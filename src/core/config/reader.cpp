// Reading and storing: the grammar of a config line, the source config read line by line and
// the store of assignments.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "CKonwerter.h"
#include "account.h"
#include "files/files.h"
#include "tables/tables.h"

namespace {

// What the parser makes of each byte: blanks separate the words of a line,
// a blank or a double quote ends a name, and a variable's name starts with
// one of a few letters, in either case.
enum : unsigned char { kBlank = 1, kNameEnd = 2, kNameStart = 4 };
constexpr std::array<unsigned char, 256> kByteClasses = [] {
    std::array<unsigned char, 256> classes{};
    classes[' '] = classes['\t'] = kBlank | kNameEnd;
    classes['"'] = kNameEnd;
    for (const char letter : kVariableNameInitials) {
        classes[static_cast<unsigned char>(letter)] |= kNameStart;
        classes[static_cast<unsigned char>(letter - 'a' + 'A')] |= kNameStart;
    }
    return classes;
}();

[[gnu::always_inline]] inline bool IsBlank(char c) {
    return (kByteClasses[static_cast<unsigned char>(c)] & kBlank) != 0;
}

// A source line as the parser reads it, from left to right.
struct Cursor {
    const char* at;
    const char* end;

    explicit Cursor(std::string_view line) : at(line.data()), end(line.data() + line.size()) {}
    size_t Left() const { return static_cast<size_t>(end - at); }
    std::string_view Rest() const { return {at, Left()}; }
};

[[gnu::always_inline]] inline void SkipBlanks(Cursor& line) {
    const char* at = line.at;
    while (at < line.end && IsBlank(*at)) ++at;
    line.at = at;
}

// Four characters as one number, compared with another such number.
uint32_t FourChars(const char* text) {
    uint32_t word = 0;
    std::memcpy(&word, text, sizeof word);
    return word;
}

// Bit 5 set in each of four bytes folds the letters A to Z to lower case;
// of the bytes that fold onto a letter of the keywords, only its capital does.
constexpr uint32_t kFoldCase = 0x20202020u;

// The length of an assignment keyword at the start of `left` bytes with the
// blank that must follow it, letters in either case: 5 for "seta", "sets"
// and "setu", 4 for "set"; 0 for none.
[[gnu::always_inline]] inline size_t AssignmentKeyword(const char* at, size_t left) {
    if (left < 4) return 0;
    const uint32_t folded = FourChars(at) | kFoldCase;
    if ((folded & FourChars("\xFF\xFF\xFF")) != FourChars("set")) return 0;
    if (IsBlank(at[3])) return 4;
    if (left < 5 || !IsBlank(at[4])) return 0;
    const bool keyword =
        folded == FourChars("seta") || folded == FourChars("sets") || folded == FourChars("setu");
    return keyword ? 5 : 0;
}

// The kind of a line from its first word followed by a blank: "bind" in lower
// case, or an assignment keyword in any letter case. The cursor moves past
// the word and its blank; on any other line it stays at the first word.
[[gnu::always_inline]] inline CommandKind KeywordAt(Cursor& line) {
    SkipBlanks(line);
    const size_t left = line.Left();
    if (left < 4) return kOtherLine;
    // "seta" in lower case first: every line of a config the game saved.
    if (left >= 5 && IsBlank(line.at[4])) {
        const uint32_t word = FourChars(line.at);
        if (word == FourChars("seta")) {
            line.at += 5;
            return kAssignment;
        }
        if (word == FourChars("bind")) {
            line.at += 5;
            return kBindLine;
        }
    }
    const size_t keyword = AssignmentKeyword(line.at, left);
    if (keyword == 0) return kOtherLine;
    line.at += keyword;
    return kAssignment;
}

// Where the first blank or double quote at or after `at` stands, or `end`.
// Names are searched 16 and 8 bytes at a time where the line has them.
[[gnu::always_inline]] inline const char* NameEnd(const char* at, const char* end) {
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i quote = _mm_set1_epi8('"');
    auto ends = [&](__m128i bytes) {
        const __m128i found =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, space), _mm_cmpeq_epi8(bytes, tab)),
                         _mm_cmpeq_epi8(bytes, quote));
        return static_cast<unsigned>(_mm_movemask_epi8(found));
    };
    for (; end - at >= 16; at += 16) {
        const unsigned found = ends(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
        if (found != 0) return at + __builtin_ctz(found);
    }
    if (end - at >= 8) {
        // The upper half loads as NULs, which end nothing.
        const unsigned found = ends(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)));
        if (found != 0) return at + __builtin_ctz(found);
        at += 8;
    }
#endif
    while (at < end && (kByteClasses[static_cast<unsigned char>(*at)] & kNameEnd) == 0) ++at;
    return at;
}

// The name after the keyword (a variable or a key), without its quotes; the
// cursor moves past it and the blanks that follow.
[[gnu::always_inline]] inline std::string_view NameAt(Cursor& line) {
    SkipBlanks(line);
    const bool quoted = line.at < line.end && *line.at == '"';
    if (quoted) ++line.at;
    const char* const start = line.at;
    line.at = NameEnd(start, line.end);
    const std::string_view name(start, static_cast<size_t>(line.at - start));
    if (quoted && line.at < line.end && *line.at == '"') ++line.at;
    SkipBlanks(line);
    return name;
}

// The value of an assignment at the cursor: up to the closing quote (or a
// tab) when quoted, else up to the next blank. What follows is ignored.
[[gnu::always_inline]] inline std::string_view ValueAt(Cursor line) {
    if (line.at == line.end) return line.Rest();  // empty, where a value would start
    const char* at = line.at;
    const char* start = at;
    if (*at == '"') {
        start = ++at;
        while (at < line.end && *at != '"' && *at != '\t') ++at;
    } else {
        while (at < line.end && !IsBlank(*at)) ++at;
    }
    return {start, static_cast<size_t>(at - start)};
}

bool Known(VariableSlots slots) {
    return slots.osp >= 0 || slots.cpma >= 0;
}

// Whether a view of a line's text runs to `end`.
bool EndsAt(std::string_view text, const char* end) {
    return text.data() + text.size() == end;
}

// How much of a line ReadLine reads.
enum class Reading {
    Whole,  // the name and value of every line
    // What storing the line needs: the kind of every line, and the name and
    // value of an assignment of a variable of the tables. A binding's key and
    // command and the value of any other variable are left unread.
    Store,
};

// The grammar of a source config line: every reading of a line goes through
// it. After any blanks, the first word and the blank after it decide:
//
//   first word                           kind         name; value
//   "bind", in lower case                kBindLine    the key; the rest of the line
//   "seta", "set", "sets", "setu",       kAssignment  the next word, its quotes
//     in any letter case                                skipped; the value after it
//   a name of the tables, in any letter  kAssignment  the word; the value after it
//     case, with no double quote in it
//   anything else                        kOtherLine
//
// A name of the tables with nothing after it but blanks or a "//" comment is
// another line: it prints the variable in the game. A value runs to its
// closing quote or a tab when it opens with a quote, else to the next blank;
// the rest of the line is ignored.
//
// `open` tells, for Reading::Store, whether the end of `text` had a say in
// the reading: where it had none, the same text with more after it on the
// same line is stored alike (the same variable and value, or nothing).
template <Reading kReading>
[[gnu::always_inline]] inline ConfigLine ReadLine(std::string_view text, bool& open) {
    ConfigLine read;
    Cursor line(text);
    read.kind = KeywordAt(line);
    if (read.kind == kBindLine) {
        if (kReading == Reading::Whole) {
            read.name = NameAt(line);
            read.value = line.Rest();
        }
        return read;
    }
    if (read.kind == kAssignment) {
        read.name = NameAt(line);
        read.slots = FindVariable(read.name);
        if (kReading == Reading::Store && !Known(read.slots)) {
            // Nothing is stored, unless a name the text ends in grows into
            // one of the tables.
            open = EndsAt(read.name, line.end) && read.name.size() <= kLongestVariableName;
            return read;
        }
    } else {
        // The first word, up to a blank or a double quote.
        const char* const wordEnd = NameEnd(line.at, line.end);
        const std::string_view word(line.at, static_cast<size_t>(wordEnd - line.at));
        if (wordEnd == line.end) {
            open = word.size() <= kLongestVariableName;
            return read;
        }
        if (*wordEnd == '"') return read;
        const VariableSlots slots = FindVariable(word);
        if (!Known(slots)) return read;
        line.at = wordEnd;
        SkipBlanks(line);
        if (line.at == line.end || line.Rest().substr(0, 2) == "//") {
            open = line.at == line.end;
            return read;
        }
        read.kind = kAssignment;
        read.name = word;
        read.slots = slots;
    }
    read.value = ValueAt(line);
    open = EndsAt(read.value, line.end);
    return read;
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

// Brings a piece of the source to the lines the reader handles, in place,
// and gives its new size: a CR LF line end becomes a LF, and so does a CR
// that no LF follows, since the game ends a config line there too (configs
// saved with old Mac line ends); the text after a NUL, up to the line end, is
// left out, as the game never reads past one. `cutting` says that such a cut
// runs on from the piece before and, after the call, into the next one. A CR
// at the end of the piece is taken as followed by nothing.
size_t NormaliseLines(char* text, size_t size, bool& cutting) {
    const char* const end = text + size;
    auto find = [end](const char* from, char c) {
        const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
        return found != nullptr ? static_cast<const char*>(found) : end;
    };
    const char* nextCr = find(text, '\r');
    const char* nextNul = find(text, '\0');
    if (!cutting && nextCr == end && nextNul == end) return size;

    char* out = text;
    const char* in = text;
    while (in < end) {
        if (cutting) {
            // Up to the line end, which a CR may make.
            const char* const lineEnd = std::min(find(in, '\n'), nextCr);
            if (nextNul < lineEnd) nextNul = find(lineEnd, '\0');
            in = lineEnd;
            if (in == end) break;
            cutting = false;
        }
        const char* const special = std::min(nextCr, nextNul);
        const size_t length = static_cast<size_t>(special - in);
        if (out != in) std::memmove(out, in, length);
        out += length;
        in = special;
        if (in == end) break;
        if (*in == '\r') {
            if (in + 1 == end || in[1] != '\n') *out++ = '\n';
            nextCr = find(++in, '\r');
        } else {
            cutting = true;
            nextNul = find(++in, '\0');
        }
    }
    return static_cast<size_t>(out - text);
}

// Bytes the buffer holds beyond its text, so that the search for line ends
// and MayAssignKnownVariable may read 16 bytes from any position of the text.
constexpr size_t kBufferSlack = 16;

// Whether a line must be read by ReadLine: a quick look at its first bytes
// that may let through any line but never turns away one that ReadLine reads
// as an assignment of a variable of the tables. It stands before ReadLine
// only to spare most lines of a config the reading: a binding, a comment or
// another command starts as no name does; an assignment keyword and NAME, or
// a first word NAME, cannot assign when no table name starts with NAME's
// first bytes. A line that starts with a blank is let through. Reads 13
// bytes from the line's start, whatever its length; the byte at `lineEnd`
// must be a LF or a NUL.
[[gnu::always_inline]] inline bool MayAssignKnownVariable(const char* line, const char* lineEnd) {
    size_t nameAt = 0;
    const uint32_t word = FourChars(line);
    // Lower case first: every line of a config the game saved.
    if (word == FourChars("seta") && IsBlank(line[4])) {
        nameAt = 5;
    } else if (word == FourChars("set ") || word == FourChars("set\t")) {
        nameAt = 4;
    } else {
        const unsigned char first = kByteClasses[static_cast<unsigned char>(*line)];
        if ((first & kBlank) != 0) return true;
        if ((first & kNameStart) == 0) return false;
        nameAt = AssignmentKeyword(line, static_cast<size_t>(lineEnd - line));
        // No keyword: the first word may be the name itself.
        if (nameAt == 0) return MayBeVariableName(line);
    }
    const char first = line[nameAt];
    return IsBlank(first) || first == '"' || MayBeVariableName(line + nameAt);
}

// Calls lineEnd(p) for every LF p in [from, end), in order. Lines are short
// and most need no look at all, so the LFs are found 16 bytes at a time and
// a line costs little more than its bit in a mask. Up to kBufferSlack bytes
// after `end` are read, and ignored.
template <typename LineEnd>
void ForEachLineEnd(const char* from, const char* end, LineEnd&& lineEnd) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    auto lineEnds = [&lf](const char* block) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
    };
    const char* block = from;
    for (; end - block >= 64; block += 64) {
        uint64_t found = lineEnds(block) | uint64_t{lineEnds(block + 16)} << 16 |
                         uint64_t{lineEnds(block + 32)} << 32 |
                         uint64_t{lineEnds(block + 48)} << 48;
        for (; found != 0; found &= found - 1) lineEnd(block + __builtin_ctzll(found));
    }
    for (; end - block >= 16; block += 16) {
        for (unsigned found = lineEnds(block); found != 0; found &= found - 1) {
            lineEnd(block + __builtin_ctz(found));
        }
    }
    if (block < end) {
        const unsigned inText = (1u << (end - block)) - 1;
        for (unsigned found = lineEnds(block) & inText; found != 0; found &= found - 1) {
            lineEnd(block + __builtin_ctz(found));
        }
    }
#else
    while (from < end) {
        const void* found = std::memchr(from, '\n', static_cast<size_t>(end - from));
        if (found == nullptr) break;
        from = static_cast<const char*>(found);
        lineEnd(from++);
    }
#endif
}

}  // namespace

ConfigLine ReadConfigLine(std::string_view line) {
    bool open = false;
    return ReadLine<Reading::Whole>(line, open);
}

bool LineStartSettles(std::string_view start) {
    bool open = false;
    ReadLine<Reading::Store>(start, open);
    return !open;
}

bool MayAssignKnownVariable(std::string_view line) {
    // The conversion's buffer holds a LF or a NUL after the line, and more.
    std::string held(line);
    held.append(kBufferSlack, '\0');
    return MayAssignKnownVariable(held.data(), held.data() + line.size());
}

std::string CKonwerter::LowCase(std::string text) const {
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

CCommand CKonwerter::Rozloz(std::string line) const {
    const ConfigLine read = ReadConfigLine(line);
    CCommand command;
    command.kind = read.kind;
    command.name = std::string(read.name);
    command.value = read.kind == kBindLine ? BindValue(read.value) : std::string(read.value);
    return command;
}

void CKonwerter::Zapisywarka(CCommand command) {
    if (command.kind != kAssignment) return;
    StoreValue(FindVariable(command.name), command.value);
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
    bool open = false;
    const ConfigLine read = ReadLine<Reading::Store>(line, open);
    if (!Known(read.slots)) return true;
    const VariableSlots slots = read.slots;
    StoreValue(slots, read.value);
    if (account != nullptr) {
        account->RecordAssignment(
            number, slots.osp, slots.cpma,
            slots.osp >= 0 ? ospVars[slots.osp].name : cpmaVars[slots.cpma].name, line);
    }
    return slots.cpma < 0;
}

bool CKonwerter::CopySource(SourceReader& source, OutputFile& target) {
    // The source is read in pieces of kReadSize bytes into one buffer, each
    // piece normalised so that every line ends in a LF, and the lines are
    // handled where they lie; the copied ones go out in one write per piece.
    // A line that has not ended by the end of a piece moves to the front of
    // the buffer and the next piece is read after it. The buffer grows only
    // for a line whose start does not yet settle what becomes of it; the rest
    // of any other long line is copied or skipped as it is read.
    constexpr size_t kReadSize = size_t{1} << 16;
    auto roomFor = [](size_t kept) { return kept + 1 + kReadSize + kBufferSlack; };
    // A source file is unbuffered (OpenSource): it is read straight into the buffer.
    // Not cleared first: a small config touches only the pages it fills.
    size_t capacity = roomFor(4096);
    std::unique_ptr<char[]> buffer(new char[capacity]);
    size_t kept = 0;       // bytes of a line not yet ended, at the front
    bool crHeld = false;   // the last piece ended in a CR, kept back for the next
    bool cutting = false;  // a NUL's cut runs on into the next piece
    bool atStart = true;
    enum class RestOfLine { kNone, kCopy, kSkip } rest = RestOfLine::kNone;
    std::uint64_t lineNumber = 0;
    std::uint64_t sourceRead = 0;  // bytes of the source read so far

    for (;;) {
        // The piece: a held CR first, then what the read gives.
        if (capacity < roomFor(kept)) {
            capacity = 2 * roomFor(kept);
            std::unique_ptr<char[]> larger(new char[capacity]);
            std::memcpy(larger.get(), buffer.get(), kept);
            buffer = std::move(larger);
        }
        char* const piece = buffer.get() + kept;
        size_t size = crHeld ? 1 : 0;
        if (crHeld) piece[0] = '\r';
        const size_t got = source.Read(piece + size, kReadSize);
        const bool atEnd = got < kReadSize;
        // The game stops reading a config at its first NUL byte, so a source
        // holding one has no right conversion.
        if (const void* nul = std::memchr(piece + size, 0, got)) {
            FailNotAConfig("it holds a NUL byte at byte " +
                           std::to_string(sourceRead + 1 +
                                          static_cast<std::uint64_t>(static_cast<const char*>(nul) -
                                                                     (piece + size))) +
                           " (the game stops reading a config there)");
            return false;
        }
        sourceRead += got;
        size += got;
        // A CR at the end of a piece waits for the next, which tells whether
        // a LF follows it.
        crHeld = !atEnd && size > 0 && piece[size - 1] == '\r';
        if (crHeld) --size;
        char* text = piece;
        if (atStart) {
            atStart = false;
            const std::string_view start(piece, size);
            if (start.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
                text += kUtf8Bom.size();
                size -= kUtf8Bom.size();
            }
        }
        size = NormaliseLines(text, size, cutting);
        if (text != piece) std::memmove(piece, text, size);
        char* const data = buffer.get();
        char* const end = piece + size;
        std::memset(end, 0, kBufferSlack);  // read by the search for line ends
        const char* lineStart = data;
        if (rest != RestOfLine::kNone) {
            // The rest of a long line, up to and with its line end.
            const char* const lineEnd = static_cast<const char*>(std::memchr(data, '\n', size));
            lineStart = lineEnd != nullptr ? lineEnd + 1 : end;
            if (rest == RestOfLine::kCopy) {
                target.WriteText(std::string_view(data, static_cast<size_t>(lineStart - data)));
            }
            if (lineEnd != nullptr) rest = RestOfLine::kNone;
        }
        // The copied lines are gathered where they stand, runs between
        // dropped lines moving up over them, and written in one piece.
        char* const copied = data + (lineStart - data);
        char* out = copied;
        const char* runStart = lineStart;
        auto endRun = [&](const char* runEnd) {
            const auto length = static_cast<size_t>(runEnd - runStart);
            if (out != runStart) std::memmove(out, runStart, length);
            out += length;
        };
        ForEachLineEnd(lineStart, end, [&](const char* lineEnd) {
            ++lineNumber;
            if (MayAssignKnownVariable(lineStart, lineEnd) &&
                !StoreLine(std::string_view(lineStart, static_cast<size_t>(lineEnd - lineStart)),
                           lineNumber)) {
                endRun(lineStart);
                runStart = lineEnd + 1;
            }
            lineStart = lineEnd + 1;
        });
        endRun(lineStart);
        target.WriteText(std::string_view(copied, static_cast<size_t>(out - copied)));

        // What is left is a line that has not ended.
        const std::string_view unfinished(lineStart, static_cast<size_t>(end - lineStart));
        if (atEnd) {
            if (rest == RestOfLine::kNone && !unfinished.empty()) {
                ++lineNumber;
                if (!MayAssignKnownVariable(lineStart, end) || StoreLine(unfinished, lineNumber)) {
                    target.WriteText(unfinished);
                }
            }
            break;
        }
        // Before the buffer would grow for it, a long line is looked at once
        // more; the buffer doubles each time, so a line is looked at only a
        // few times whatever its length.
        if (rest == RestOfLine::kNone && capacity < roomFor(unfinished.size()) &&
            LineStartSettles(unfinished)) {
            ++lineNumber;
            const bool copy =
                !MayAssignKnownVariable(lineStart, end) || StoreLine(unfinished, lineNumber);
            if (copy) target.WriteText(unfinished);
            rest = copy ? RestOfLine::kCopy : RestOfLine::kSkip;
            kept = 0;
        } else {
            kept = unfinished.size();
            if (lineStart != data) std::memmove(data, lineStart, kept);
        }
    }
    if (source.error() != 0) {
        Fail("Cannot read the source file \"" + sourcePath + "\": " + ErrnoText(source.error()) +
             ".");
        return false;
    }
    if (account != nullptr) account->lineCount = lineNumber;
    if (target.failed()) {
        Fail(target.error());
        return false;
    }
    return true;
}
