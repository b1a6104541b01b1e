// The HUD file's text: one block per element, each listing only what differs
// from the template. Defined in hud/hud_writer.cpp.
#pragma once

#include <string>

#include "hud/hud_placing.h"

// One HUD file block for a record, compared against the template `base`.
std::string HudBlock(const CHUD& record, const CHUD& base);
// The whole HUD file text for the records, the template first ("\n" line ends).
std::string HudFileText(const HudElements& elements);
