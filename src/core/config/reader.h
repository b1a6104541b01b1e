// Reading a source config: the grammar of a config line and the copying of a
// source's lines. Defined in config/reader.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tables/klasy.h"

class OutputFile;
class SourceReader;

// A source config line as the converter reads it: what it is, and views of
// the line's text for its name and value.
struct ConfigLine {
    CommandKind kind = kOtherLine;
    std::string_view name;   // an assignment's variable; a binding's key
    std::string_view value;  // an assignment's value; a binding's rest of the line, as written
    VariableSlots slots;     // an assignment's variable in the tables; none on other lines
};

// Reads a source line by the grammar of a config line, the one grammar of the
// converter: Rozloz and the conversion's store of assignments, and so its
// account, read lines by it.
ConfigLine ReadConfigLine(std::string_view line);
// Whether the start of a line, whatever follows it up to the line end,
// already settles what a conversion does with the line: whether it stores a
// variable, which one and its value. The conversion asks it of a line too
// long to hold whole.
bool LineStartSettles(std::string_view start);
// The conversion's quick look at a line's first bytes: false only for a line
// that ReadConfigLine reads as no assignment of a variable of the tables.
bool MayAssignKnownVariable(std::string_view line);
// A binding's command as Rozloz reports it: an opening quote is skipped, a
// closing quote at the end dropped, other quotes become blanks.
std::string BindCommand(std::string_view rest);

// Stores what a line assigns to a variable of the tables (read as the
// grammar reads it, `line` its whole text, `number` from 1) and tells whether
// the line is copied.
using StoreLineFunction =
    std::function<bool(const ConfigLine& read, std::string_view line, std::uint64_t number)>;

// How the copying of a source's lines ended.
struct CopyOutcome {
    std::uint64_t lines = 0;  // lines read
    std::uint64_t nulAt = 0;  // where the source holds its first NUL byte, from 1; 0 for none
    int readError = 0;        // errno of a read that failed; 0 for none
    bool writeFailed = false;
};

// Reads the source line by line, as the game does: a UTF-8 byte order mark at
// its start is left out, and CR LF, a lone CR and LF each end a line. Every
// line that assigns a variable of the tables goes to `store`; the lines it
// does not take over are copied into `target` as they are. Stops at a NUL
// byte, which no game config holds.
CopyOutcome CopySourceLines(SourceReader& source, OutputFile& target,
                            const StoreLineFunction& store);
