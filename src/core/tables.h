// Name lookup in the converter's two variable tables.
#pragma once

#include <string_view>

// Where a lower-case variable name stands in ospVars and cpmaVars; -1 where it does not.
struct VariableSlots {
    int osp = -1;
    int cpma = -1;
};

VariableSlots FindVariable(std::string_view lowerCaseName);
