// The placements of the HUD layout pass that are tables of rows: status bar
// layouts, weapon lists, score boxes and power-ups.
// Defined in hud/hud_layout_tables.cpp.
#pragma once

#include "hud/hud_placing.h"

// The status bar layouts given as fixed rows: layout D (formats 0, 4 and above
// 12, and the plain HUD) and the formats 5 to 8.
enum class StatusBarLayout { kD, kFormat5, kFormat6, kFormat7, kFormat8 };

// Places the rows of a status bar layout that ch_graphs, cg_drawicons and
// cg_draw3dicons allow; only the switches some row tests are read.
void PlaceStatusBarLayout(HudElements& elements, StatusBarLayout layout, HudSettings& osp,
                          const ModelPaths& model);

// The weapon list that a ch_weaponswitch value places outside the status bar;
// values without a row leave it alone.
void PlaceWeaponList(HudElements& elements, int weaponSwitch);

// Scores, flag status and team counts at the foot of the right-hand column,
// the score row at y0, boxes sized for score characters of the given size.
void PlaceScoreColumn(HudElements& elements, long long y0, ROZMIAR score, bool setFontSize);

// Team colours, backgrounds and flags of the score column's boxes.
void ColourScoreBoxes(HudElements& elements);

// Four power-up icons with their times up the right edge, the lowest at baseY.
void PlacePowerUps(HudElements& elements, long long baseY);
