// A source config line as the line grammar reads it.
#pragma once

#include <string_view>

#include "tables/klasy.h"

// A source config line as the converter reads it: what it is, and views of
// the line's text for its name and value.
struct ConfigLine {
    CommandKind kind = kOtherLine;
    std::string_view name;   // an assignment's variable; a binding's key
    std::string_view value;  // an assignment's value; a binding's rest of the line, as written
    VariableSlots slots;     // an assignment's variable in the tables; none on other lines
};
