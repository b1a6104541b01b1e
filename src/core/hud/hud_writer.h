// The HUD file's text: one block per element, each listing only what differs
// from the template. Defined in hud/hud_writer.cpp.
#pragma once

#include <cstddef>
#include <string>

#include "hud/hud_placing.h"

// One HUD file block for a record, compared against the template `base`.
std::string HudBlock(const CHUD& record, const CHUD& base);
// The whole HUD file text for the records, the template first ("\n" line ends).
std::string HudFileText(const HudElements& elements);

// Numbers separated by single blanks, as a HUD file lists a rect or a font size.
inline std::string JoinInts(const int* values, size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(values[i]);
    }
    return text;
}
