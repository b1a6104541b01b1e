// The grammar of a source config line: what a line is, and the name and the
// value it gives. Defined in config/line_grammar.cpp.
#pragma once

#include <string>
#include <string_view>

#include "config/config_line.h"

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
