// The line grammar's parts, inline so that the source copier reads each
// line where it lies in its buffer with the same code as ReadConfigLine.
// Only config/line_grammar.cpp and config/source_copier.cpp include it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "config/config_line.h"
#include "tables/tables.h"

namespace line_reading {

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
inline uint32_t FourChars(const char* text) {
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

inline bool Known(VariableSlots slots) {
    return slots.osp >= 0 || slots.cpma >= 0;
}

// Whether a view of a line's text runs to `end`.
inline bool EndsAt(std::string_view text, const char* end) {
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

}  // namespace line_reading
