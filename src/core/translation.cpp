// Translation of the stored OSP settings into the values of the CPMA variables.
#include "translation.h"

#include <string>

#include "CKonwerter.h"

namespace {

// OSP and CPMA number their player and enemy colours differently.
std::string MapColourDigits(std::string text) {
    for (char& c : text) {
        switch (c) {
            case '7': c = 'd'; break;
            case '5': c = '6'; break;
            case '6': c = '5'; break;
            case '0': c = '7'; break;
            default: break;
        }
    }
    return text;
}

struct CrosshairColour {
    const char* osp;
    const char* cpma;
};

// OSP crosshair colour names and numbers with their CPMA colour codes;
// the first row that matches decides.
constexpr CrosshairColour kCrosshairColours[] = {
    {"white", "y"}, {"6", "5"},      {"5", "6"},    {"black", "0"}, {"red", "1"},
    {"green", "2"}, {"yellow", "3"}, {"blue", "4"}, {"cyan", "5"},
};

}  // namespace

std::string TranslateCrosshair(const std::string& osp) {
    const int v = ReadInt(osp);
    std::string result;
    if (v >= 10) {
        result = std::to_string(v % 10);
    } else if (v >= 0) {
        result = osp;
    } else {
        result = std::to_string(v % 10 + 10);
    }
    if (v == 7) result = "1";
    return result;
}

std::string TranslateRailWidth(const std::string& osp) {
    return std::to_string(static_cast<int>(ReadInt(osp) * 0.334));
}

void CKonwerter::Zamieniarka() {
    auto osp = [this](int index) -> const std::string& { return ospVars[index].value; };
    auto cpma = [this](int index) -> std::string& { return cpmaVars[index].value; };

    const int weaponSwitch = ReadInt(osp(kOspChWeaponSwitch));
    cpma(kCpmaChDrawWeaponSelect) = WeaponSwitchShowsList(weaponSwitch) ? "1" : "0";
    if (ReadInt(osp(kOspCgEnableOspHud)) == 0) cpma(kCpmaChDrawWeaponSelect) = "1";

    cpma(kCpmaCgDrawCrosshair) = TranslateCrosshair(osp(kOspCgDrawCrosshair));
    cpma(kCpmaMAccel) = osp(kOspClMouseAccel);
    cpma(kCpmaCgRailRingStep) = osp(kOspRRailSegmentLength);
    cpma(kCpmaCgRailRingWidth) = TranslateRailWidth(osp(kOspRRailWidth));
    cpma(kCpmaCgRailCoreWidth) = osp(kOspRRailCoreWidth);
    cpma(kCpmaCgRailStyle) = ReadInt(osp(kOspCgOldRail)) == 0 ? "3" : "5";

    // Player colours: rail core and trail from color1, body from color2.
    const std::string color1 = MapColourDigits(osp(kOspColor1));
    const std::string color2 = MapColourDigits(osp(kOspColor2));
    std::string& color = cpma(kCpmaColor);
    for (size_t i = 0; i < 4 && i < color1.size() && i < color.size(); ++i) color[i] = color1[i];
    if (!color2.empty() && color.size() > 4) color[4] = color2[0];

    // Enemy colours: the mapped OSP text, at most five characters.
    const std::string enemyOsp = MapColourDigits(osp(kOspCgEnemyColors));
    std::string& enemy = cpma(kCpmaCgEnemyColors);
    for (size_t i = 0; i < 5 && i < enemyOsp.size() && i < enemy.size(); ++i)
        enemy[i] = enemyOsp[i];
    if (enemyOsp.size() < 5 && enemyOsp.size() < enemy.size()) enemy.resize(enemyOsp.size());

    const std::string& crosshairColour = osp(kOspChCrosshairColor);
    const std::string lowered = LowCase(crosshairColour);
    cpma(kCpmaChCrosshairColor) = crosshairColour;
    for (const CrosshairColour& row : kCrosshairColours) {
        if (lowered == row.osp) {
            cpma(kCpmaChCrosshairColor) = row.cpma;
            break;
        }
    }

    if (ReadInt(osp(kOspCgNoProjectileTrail)) != 0) {
        cpma(kCpmaCgSmokeSg) = "0";
        cpma(kCpmaCgSmokeRadiusRl) = "0";
        cpma(kCpmaCgSmokeRadiusGl) = "0";
    }
}

std::vector<int> TranslationInputs(int cpmaIndex, const CCommand* ospVars) {
    switch (cpmaIndex) {
        case kCpmaChDrawWeaponSelect: return {kOspChWeaponSwitch, kOspCgEnableOspHud};
        case kCpmaCgDrawCrosshair: return {kOspCgDrawCrosshair};
        case kCpmaMAccel: return {kOspClMouseAccel};
        case kCpmaCgRailRingStep: return {kOspRRailSegmentLength};
        case kCpmaCgRailRingWidth: return {kOspRRailWidth};
        case kCpmaCgRailCoreWidth: return {kOspRRailCoreWidth};
        case kCpmaCgRailStyle: return {kOspCgOldRail};
        case kCpmaColor: return {kOspColor1, kOspColor2};
        case kCpmaCgEnemyColors: return {kOspCgEnemyColors};
        case kCpmaChCrosshairColor: return {kOspChCrosshairColor};
        case kCpmaCgSmokeSg:
        case kCpmaCgSmokeRadiusRl:
        case kCpmaCgSmokeRadiusGl:
            // Smoke is only turned off; with trails on it stays as it was.
            if (ReadInt(ospVars[kOspCgNoProjectileTrail].value) != 0)
                return {kOspCgNoProjectileTrail};
            return {};
        default: return {};
    }
}
