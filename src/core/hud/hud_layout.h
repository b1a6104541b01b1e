// The HUD layout pass: the CPMA HUD elements placed from the stored OSP
// settings. Defined in hud/hud_layout.cpp.
#pragma once

#include <bitset>

#include "hud/hud_placing.h"

// Places every element of `elements` from the OSP values, over the records
// as they stand (the template and defaults of a fresh table), and gives the
// OSP variables it read: the settings the HUD is built from.
std::bitset<kOspVarCount> LayOutHud(const CCommand (&ospVars)[kOspVarCount], HudElements& elements);
// The layout pass places the team overlay and chat with the same code; these
// two run it alone.
// Team1 to Team8 in overlay mode 1 (top right), 2 (bottom right) or 3
// (bottom left), modes 2 and 3 standing offset above the bottom edge.
void PlaceTeamOverlay(const CCommand (&ospVars)[kOspVarCount], HudElements& elements, ROZMIAR size,
                      int offset, int mode);
// The first cg_teamchatheight chat lines, rising from offset above the bottom edge.
void PlaceTeamChat(const CCommand (&ospVars)[kOspVarCount], HudElements& elements, ROZMIAR size,
                   int lineWidth, int offset, bool inverse);
