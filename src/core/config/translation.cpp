// Translation of the stored OSP settings into the values of the CPMA variables.
#include "config/translation.h"

#include <climits>
#include <cstdint>
#include <string>

#include "tables/tables.h"

namespace {

// OSP and CPMA number their player and enemy colours differently.
std::string MapColourDigits(std::string text) {
    // Each character is mapped once, in place, so 5 and 6 swap without one change feeding the
    // other: "7506" becomes "d675". Characters other than 0, 5, 6 and 7 stay as they are.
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

int ReadInt(std::string_view text) {
    size_t i = 0;
    // atoi skips every white-space character, not only blanks.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping the sum at INT_MAX + 1 keeps it from overflowing on any length of digits. It
        // also lets "-2147483648" come out as INT_MIN, while "2147483648" saturates to INT_MAX.
        if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string TranslateCrosshair(const std::string& osp) {
    const int v = ReadInt(osp);
    std::string result;
    // Values of 10 and up keep their last digit, so 23 gives "3". Values 0 to 9 keep the text as
    // written. Negatives wrap by v % 10 + 10, so -3 gives "7".
    if (v >= 10) {
        result = std::to_string(v % 10);
    } else if (v >= 0) {
        result = osp;
    } else {
        result = std::to_string(v % 10 + 10);
    }
    // The test is on the value read, not on the result, so 7 gives "1" while 17 gives "7".
    if (v == 7) result = "1";
    return result;
}

std::string TranslateRailWidth(const std::string& osp) {
    // The product is truncated toward zero by the int cast: 5 gives 1.67 and so "1", and 10 gives
    // 3.34 and so "3".
    return std::to_string(static_cast<int>(ReadInt(osp) * 0.334));
}

namespace {

const std::string& Osp(const CCommand* ospVars, int index) {
    return ospVars[index].value;
}

// ch_drawweaponselect: CPMA's row of weapon icons where OSP showed the weapon
// list as one, and always with the plain HUD.
std::string WeaponSelect(const CCommand* osp, const std::string&) {
    if (ReadInt(Osp(osp, kOspCgEnableOspHud)) == 0) return "1";
    // ch_weaponswitch 1 or 9 gives "1". Any other value gives "0", including text with no leading
    // digits, which reads as 0.
    return WeaponSwitchShowsList(ReadInt(Osp(osp, kOspChWeaponSwitch))) ? "1" : "0";
}

std::string Crosshair(const CCommand* osp, const std::string&) {
    return TranslateCrosshair(Osp(osp, kOspCgDrawCrosshair));
}

// The OSP text is passed on unchanged, not read as a number, as it is by RailRingStep and
// RailCoreWidth.
std::string MouseAccel(const CCommand* osp, const std::string&) {
    return Osp(osp, kOspClMouseAccel);
}

std::string RailRingStep(const CCommand* osp, const std::string&) {
    return Osp(osp, kOspRRailSegmentLength);
}

std::string RailRingWidth(const CCommand* osp, const std::string&) {
    return TranslateRailWidth(Osp(osp, kOspRRailWidth));
}

std::string RailCoreWidth(const CCommand* osp, const std::string&) {
    return Osp(osp, kOspRRailCoreWidth);
}

std::string RailStyle(const CCommand* osp, const std::string&) {
    // Text with no leading digits reads as 0 and so gives style "3".
    return ReadInt(Osp(osp, kOspCgOldRail)) == 0 ? "3" : "5";
}

// Player colours: rail core and trail from color1, body from color2.
std::string PlayerColours(const CCommand* osp, const std::string& current) {
    const std::string color1 = MapColourDigits(Osp(osp, kOspColor1));
    const std::string color2 = MapColourDigits(Osp(osp, kOspColor2));
    std::string color = current;
    // The length of `current` never changes. For example, current "12345" with color1 "70" (mapped
    // to "d7") becomes "d7345", and color2 "5" (mapped to "6") then makes it "d7346".
    for (size_t i = 0; i < 4 && i < color1.size() && i < color.size(); ++i) color[i] = color1[i];
    if (!color2.empty() && color.size() > 4) color[4] = color2[0];
    return color;
}

// Enemy colours: the mapped OSP text, at most five characters.
std::string EnemyColours(const CCommand* osp, const std::string& current) {
    const std::string enemyOsp = MapColourDigits(Osp(osp, kOspCgEnemyColors));
    std::string enemy = current;
    for (size_t i = 0; i < 5 && i < enemyOsp.size() && i < enemy.size(); ++i)
        enemy[i] = enemyOsp[i];
    // A mapped value shorter than five characters also cuts the result to its length. So current
    // "12345" with OSP "06" gives "75", and an empty OSP value gives an empty result.
    if (enemyOsp.size() < 5 && enemyOsp.size() < enemy.size()) enemy.resize(enemyOsp.size());
    return enemy;
}

std::string CrosshairColourCode(const CCommand* osp, const std::string&) {
    const std::string& colour = Osp(osp, kOspChCrosshairColor);
    std::string lowered = colour;
    for (char& c : lowered) {
        // Only ASCII capitals are lowered, so "Red" matches the table and gives "1".
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (const CrosshairColour& row : kCrosshairColours) {
        if (lowered == row.osp) return row.cpma;
    }
    // Text matching no row is returned with its original case, so "Magenta" stays "Magenta". Both
    // "6" and "cyan" give "5".
    return colour;
}

// Smoke is only turned off; with trails on it stays as it was.
bool TrailsOff(const CCommand* osp) {
    // Any nonzero reading lets the three smoke rows apply. A reading of 0 leaves their values
    // untouched.
    return ReadInt(Osp(osp, kOspCgNoProjectileTrail)) != 0;
}

std::string NoSmoke(const CCommand*, const std::string&) {
    return "0";
}

// These rows carry no rule and inputs of -1. TranslateValues passes over them, and
// TranslationInputs gives nothing for them.
constexpr SectionRow Kept(int cpma) {
    return {cpma, SectionSource::kKept, nullptr, nullptr, {-1, -1}, true};
}
constexpr SectionRow Fixed(int cpma, bool written = true) {
    return {cpma, SectionSource::kFixed, nullptr, nullptr, {-1, -1}, written};
}
// A null `applies` means the rule runs for any OSP values.
constexpr SectionRow Rule(int cpma, TranslationRule rule, std::array<int, 2> inputs,
                          RuleApplies applies = nullptr) {
    return {cpma, SectionSource::kTranslated, rule, applies, inputs, true};
}

}  // namespace

// clang-format off
constexpr SectionRow kSectionRows[kCpmaVarCount] = {
    Fixed(kCpmaCgAltLightning),
    Kept(kCpmaCgAmmoWarning),
    Rule(kCpmaCgDrawCrosshair, Crosshair, {kOspCgDrawCrosshair, -1}),
    Rule(kCpmaCgEnemyColors, EnemyColours, {kOspCgEnemyColors, -1}),
    Rule(kCpmaCgRailCoreWidth, RailCoreWidth, {kOspRRailCoreWidth, -1}),
    Rule(kCpmaCgRailRingStep, RailRingStep, {kOspRRailSegmentLength, -1}),
    Rule(kCpmaCgRailRingWidth, RailRingWidth, {kOspRRailWidth, -1}),
    Rule(kCpmaCgRailStyle, RailStyle, {kOspCgOldRail, -1}),
    Rule(kCpmaCgSmokeSg, NoSmoke, {kOspCgNoProjectileTrail, -1}, TrailsOff),
    Rule(kCpmaCgSmokeRadiusRl, NoSmoke, {kOspCgNoProjectileTrail, -1}, TrailsOff),
    Rule(kCpmaCgSmokeRadiusGl, NoSmoke, {kOspCgNoProjectileTrail, -1}, TrailsOff),
    Rule(kCpmaChCrosshairColor, CrosshairColourCode, {kOspChCrosshairColor, -1}),
    Rule(kCpmaChDrawWeaponSelect, WeaponSelect, {kOspChWeaponSwitch, kOspCgEnableOspHud}),
    Fixed(kCpmaChSelfOnTeamOverlay),
    Rule(kCpmaColor, PlayerColours, {kOspColor1, kOspColor2}),
    Rule(kCpmaMAccel, MouseAccel, {kOspClMouseAccel, -1}),
    Fixed(kCpmaRate),
    Fixed(kCpmaClTimeNudge),
    Fixed(kCpmaCgNudge),
    Fixed(kCpmaClPacketDup),
    Fixed(kCpmaCgXerpClients),
    Fixed(kCpmaCgOptimiseBw),
    Fixed(kCpmaCgLagHax),
    Fixed(kCpmaCgPredict),
    // The game keeps its own snaps: fixed, but never written.
    Fixed(kCpmaSnaps, false),
    {kCpmaChFile, SectionSource::kHudName, nullptr, nullptr, {-1, -1}, true},
};
// clang-format on

constexpr bool SectionInTableOrder() {
    for (int i = 0; i < kCpmaVarCount; ++i) {
        // Each row must sit at the index of its own CPMA variable, since TranslationInputs finds a
        // row by that index. A row left out leaves a zero-filled one at the end, whose cpma of 0
        // also fails this check.
        if (kSectionRows[i].cpma != i) return false;
    }
    return true;
}
static_assert(SectionInTableOrder(), "kSectionRows follows the order of cpmaVars");

ROZMIAR ReadSize(std::string_view text) {
    ROZMIAR size{16, 16};
    if (text.empty()) return size;
    for (char c : text) {
        // Only digits and 'x' pass, so "32 x 24" gives 16 x 16.
        if ((c < '0' || c > '9') && c != 'x') return size;
    }
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return size;
    const size_t next = text.find('x', x + 1);
    const std::string_view first = text.substr(0, x);
    // The height runs to the second 'x' if there is one. So "32x24x9" gives 32 x 24, while "x24"
    // and "32x" fall back to 16 x 16.
    const std::string_view second =
        text.substr(x + 1, next == std::string_view::npos ? std::string_view::npos : next - x - 1);
    if (first.empty() || second.empty()) return size;
    size.width = ReadInt(first);
    size.height = ReadInt(second);
    return size;
}

std::pair<std::string, std::string> SplitModel(std::string_view text) {
    std::pair<std::string, std::string> result;
    bool slashSeen = false;
    for (char c : text) {
        if (c == '/') {
            // Everything before the first slash is the model and everything after it is the skin,
            // with each slash dropped. So "sarge/red/x" gives "sarge" and "redx", and text with no
            // slash gives an empty skin.
            slashSeen = true;
        } else {
            (slashSeen ? result.second : result.first) += c;
        }
    }
    return result;
}

void TranslateValues(const CCommand* ospVars, CCommand* cpmaVars) {
    for (const SectionRow& row : kSectionRows) {
        if (row.how != SectionSource::kTranslated) continue;
        if (row.applies != nullptr && !row.applies(ospVars)) continue;
        // A rule gets the variable's current value as well, so PlayerColours and EnemyColours can
        // patch it. A rule reads only the OSP values and its own entry, so the order of the rows
        // does not change the results.
        cpmaVars[row.cpma].value = row.rule(ospVars, cpmaVars[row.cpma].value);
    }
}

// `cpmaIndex` must lie in [0, kCpmaVarCount). With cg_noprojectiletrail reading 0, the smoke rows
// give an empty list. The ch_drawweaponselect row gives both its inputs, in the order of the row.
std::vector<int> TranslationInputs(int cpmaIndex, const CCommand* ospVars) {
    const SectionRow& row = kSectionRows[cpmaIndex];
    if (row.how != SectionSource::kTranslated) return {};
    if (row.applies != nullptr && !row.applies(ospVars)) return {};
    std::vector<int> inputs;
    for (int input : row.inputs) {
        if (input >= 0) inputs.push_back(input);
    }
    return inputs;
}
