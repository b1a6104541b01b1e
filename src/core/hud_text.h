// Text pieces shared by the HUD file writer and the HUD preview.
#pragma once

#include <cstddef>
#include <string>

// Numbers separated by single blanks, as a HUD file lists a rect or a font size.
inline std::string JoinInts(const int* values, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(values[i]);
    }
    return text;
}
