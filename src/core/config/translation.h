// The value rules shared by the translation into CPMA values and the HUD
// layout pass, and the translation itself. Defined in config/translation.cpp.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tables/klasy.h"

// Reads a number the way atoi does: leading blanks, one sign, then digits;
// anything without leading digits is 0. Out-of-range numbers saturate.
int ReadInt(std::string_view text);
// Reads a "WxH" size of digits; anything malformed gives 16 x 16.
ROZMIAR ReadSize(std::string_view text);
// Splits "model/skin" into model and skin; every slash is left out.
std::pair<std::string, std::string> SplitModel(std::string_view text);
// CPMA cg_drawcrosshair for an OSP cg_drawcrosshair value.
std::string TranslateCrosshair(const std::string& osp);
// CPMA cg_railringwidth for an OSP r_railwidth value.
std::string TranslateRailWidth(const std::string& osp);
// True for the OSP ch_weaponswitch values (1 and 9) that show the weapon list
// as a row of icons, which CPMA draws with ch_drawweaponselect.
inline bool WeaponSwitchShowsList(int chWeaponSwitch) {
    return chWeaponSwitch == 1 || chWeaponSwitch == 9;
}

// The entries of ospVars that Zamieniarka reads to decide the value of a
// cpmaVars entry, for the OSP values given; empty where it leaves the value
// as the source or the defaults had it.
std::vector<int> TranslationInputs(int cpmaIndex, const CCommand* ospVars);

// Sets the CPMA values that kSectionRows translates from the OSP values;
// the OSP values are left as they are.
void TranslateValues(const CCommand* ospVars, CCommand* cpmaVars);
