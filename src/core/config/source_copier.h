// Copying a source config's lines into the destination config, each line
// that assigns a variable of the tables handed to the store. Defined in
// config/source_copier.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "config/line_grammar.h"

class OutputFile;
class SourceReader;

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
