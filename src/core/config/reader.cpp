// Reading a source config: the grammar of a config line, and the source read
// line by line, its lines copied or handed to the store.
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

#include "config/reader.h"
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
// saved with old Mac line ends). A CR at the end of the piece is taken as
// followed by nothing.
size_t NormaliseLines(char* text, size_t size) {
    const char* const end = text + size;
    const char* in = static_cast<const char*>(std::memchr(text, '\r', size));
    if (in == nullptr) return size;
    char* out = text + (in - text);
    while (in < end) {
        if (*in == '\r') {
            if (in + 1 == end || in[1] != '\n') *out++ = '\n';
            ++in;
            continue;
        }
        const void* cr = std::memchr(in, '\r', static_cast<size_t>(end - in));
        const char* const next = cr != nullptr ? static_cast<const char*>(cr) : end;
        const auto length = static_cast<size_t>(next - in);
        std::memmove(out, in, length);
        out += length;
        in = next;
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

namespace {

// Copies a source's lines into a target, as CopySourceLines tells. The source
// is read in pieces of kReadSize bytes into one buffer, each piece normalised
// so that every line ends in a LF, and the lines are handled where they lie;
// the copied ones go out in one write per piece. A line that has not ended by
// the end of a piece moves to the front of the buffer and the next piece is
// read after it. The buffer grows only for a line whose start does not yet
// settle what becomes of it; the rest of any other long line is copied or
// skipped as it is read.
class SourceCopier {
public:
    SourceCopier(SourceReader& source, OutputFile& target, const StoreLineFunction& store)
        : source_(source), target_(target), store_(store) {}

    CopyOutcome Run() {
        for (;;) {
            if (!ReadPiece()) return outcome_;
            CopyLines();
            if (atEnd_) {
                FinishLastLine();
                break;
            }
            KeepUnfinishedLine();
        }
        outcome_.readError = source_.error();
        outcome_.writeFailed = target_.failed();
        return outcome_;
    }

private:
    static constexpr size_t kReadSize = size_t{1} << 16;
    // What becomes of the rest of a long line whose start was handled.
    enum class RestOfLine { kNone, kCopy, kSkip };

    static constexpr size_t RoomFor(size_t kept) { return kept + 1 + kReadSize + kBufferSlack; }

    // Reads the next piece after the kept start of a line, a held CR first,
    // and brings it to LF line ends; false for a piece holding a NUL byte.
    bool ReadPiece() {
        if (capacity_ < RoomFor(kept_)) {
            capacity_ = 2 * RoomFor(kept_);
            std::unique_ptr<char[]> larger(new char[capacity_]);
            std::memcpy(larger.get(), buffer_.get(), kept_);
            buffer_ = std::move(larger);
        }
        char* const piece = buffer_.get() + kept_;
        size_t size = crHeld_ ? 1 : 0;
        if (crHeld_) piece[0] = '\r';
        const size_t got = source_.Read(piece + size, kReadSize);
        atEnd_ = got < kReadSize;
        // The game stops reading a config at its first NUL byte, so a source
        // holding one has no right conversion.
        if (const void* nul = std::memchr(piece + size, 0, got)) {
            outcome_.nulAt =
                sourceRead_ + 1 +
                static_cast<std::uint64_t>(static_cast<const char*>(nul) - (piece + size));
            return false;
        }
        sourceRead_ += got;
        size += got;
        // A CR at the end of a piece waits for the next, which tells whether
        // a LF follows it.
        crHeld_ = !atEnd_ && size > 0 && piece[size - 1] == '\r';
        if (crHeld_) --size;
        char* text = piece;
        if (atStart_) {
            atStart_ = false;
            if (std::string_view(piece, size).substr(0, kUtf8Bom.size()) == kUtf8Bom) {
                text += kUtf8Bom.size();
                size -= kUtf8Bom.size();
            }
        }
        size = NormaliseLines(text, size);
        if (text != piece) std::memmove(piece, text, size);
        end_ = piece + size;
        std::memset(end_, 0, kBufferSlack);  // read by the search for line ends
        lineStart_ = buffer_.get();
        return true;
    }

    // The lines of the piece that have ended, and the rest of a long line
    // before them.
    void CopyLines() {
        char* const data = buffer_.get();
        if (rest_ != RestOfLine::kNone) {
            // The rest of a long line, up to and with its line end.
            const auto size = static_cast<size_t>(end_ - data);
            const char* const lineEnd = static_cast<const char*>(std::memchr(data, '\n', size));
            lineStart_ = lineEnd != nullptr ? lineEnd + 1 : end_;
            if (rest_ == RestOfLine::kCopy) {
                target_.WriteText(std::string_view(data, static_cast<size_t>(lineStart_ - data)));
            }
            if (lineEnd != nullptr) rest_ = RestOfLine::kNone;
        }
        // The copied lines are gathered where they stand, runs between
        // dropped lines moving up over them, and written in one piece.
        char* const copied = data + (lineStart_ - data);
        char* out = copied;
        const char* runStart = lineStart_;
        auto endRun = [&](const char* runEnd) {
            const auto length = static_cast<size_t>(runEnd - runStart);
            if (out != runStart) std::memmove(out, runStart, length);
            out += length;
        };
        const char* lineStart = lineStart_;
        ForEachLineEnd(lineStart, end_, [&](const char* lineEnd) {
            if (!Copies(lineStart, lineEnd)) {
                endRun(lineStart);
                runStart = lineEnd + 1;
            }
            lineStart = lineEnd + 1;
        });
        lineStart_ = lineStart;
        endRun(lineStart_);
        target_.WriteText(std::string_view(copied, static_cast<size_t>(out - copied)));
    }

    // The source's last line, when it has no line end.
    void FinishLastLine() {
        if (rest_ != RestOfLine::kNone || lineStart_ == end_) return;
        if (Copies(lineStart_, end_)) target_.WriteText(Unfinished());
    }

    // A line that has not ended by the end of the piece: kept at the front of
    // the buffer, or, before the buffer would grow for it, looked at once
    // more. The buffer doubles each time, so a line is looked at only a few
    // times whatever its length.
    void KeepUnfinishedLine() {
        const std::string_view unfinished = Unfinished();
        if (rest_ == RestOfLine::kNone && capacity_ < RoomFor(unfinished.size()) &&
            LineStartSettles(unfinished)) {
            const bool copy = Copies(lineStart_, end_);
            if (copy) target_.WriteText(unfinished);
            rest_ = copy ? RestOfLine::kCopy : RestOfLine::kSkip;
            kept_ = 0;
        } else {
            kept_ = unfinished.size();
            if (lineStart_ != buffer_.get()) std::memmove(buffer_.get(), lineStart_, kept_);
        }
    }

    std::string_view Unfinished() const {
        return {lineStart_, static_cast<size_t>(end_ - lineStart_)};
    }

    // Counts a line and tells whether it is copied: a line that may assign a
    // variable of the tables is read, and one that does is handed to the store.
    bool Copies(const char* line, const char* lineEnd) {
        ++outcome_.lines;
        if (!MayAssignKnownVariable(line, lineEnd)) return true;
        const std::string_view text(line, static_cast<size_t>(lineEnd - line));
        bool open = false;
        const ConfigLine read = ReadLine<Reading::Store>(text, open);
        return !Known(read.slots) || store_(read, text, outcome_.lines);
    }

    SourceReader& source_;
    OutputFile& target_;
    const StoreLineFunction& store_;
    CopyOutcome outcome_;
    // Not cleared first: a small config touches only the pages it fills.
    size_t capacity_ = RoomFor(4096);
    std::unique_ptr<char[]> buffer_{new char[capacity_]};
    size_t kept_ = 0;                  // bytes of a line not yet ended, at the front
    char* end_ = nullptr;              // the end of the text in the buffer
    const char* lineStart_ = nullptr;  // the first line not yet handled
    bool crHeld_ = false;              // the last piece ended in a CR, kept back for the next
    bool atStart_ = true;
    bool atEnd_ = false;
    RestOfLine rest_ = RestOfLine::kNone;
    std::uint64_t sourceRead_ = 0;  // bytes of the source read so far
};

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

std::string BindCommand(std::string_view rest) {
    return BindValue(rest);
}

CopyOutcome CopySourceLines(SourceReader& source, OutputFile& target,
                            const StoreLineFunction& store) {
    return SourceCopier(source, target, store).Run();
}
