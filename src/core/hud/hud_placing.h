// What the placing steps of the HUD layout pass share: element records, settings, field setters.
// Inline; used by hud/hud_layout.cpp and hud/hud_layout_tables.cpp.
#pragma once

#include <array>
#include <bitset>
#include <string>

#include "config/translation.h"
#include "tables/tables.h"

using Rect = std::array<int, 4>;
using Rgba = std::array<float, 4>;

// The x where the right-hand column ends: the upper-right stack's texts and
// the score boxes stop 2 units inside the right edge of the screen.
inline constexpr int kRightColumnEdge = kScreenWidth - 2;

inline constexpr Rgba kWhite = {1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Rgba kNoColour = {0.0f, 0.0f, 0.0f, 0.0f};

// Reads the stored OSP values for the layout pass, the way the converter reads
// them everywhere, and remembers which variables it has read.
class HudSettings {
public:
    explicit HudSettings(const CCommand (&ospVars)[kOspVarCount]) : ospVars_(ospVars) {}

    // The value read as atoi reads it.
    int Number(OspVar var) {
        read_.set(var);
        return ReadInt(ospVars_[var].value);
    }
    // True where the value reads as a nonzero number.
    bool On(OspVar var) { return Number(var) != 0; }
    // The value read as a "WxH" size; anything malformed gives 16 x 16.
    ROZMIAR Size(OspVar var) {
        read_.set(var);
        return ReadSize(ospVars_[var].value);
    }
    // The value as it stands in the source config.
    const std::string& Text(OspVar var) {
        read_.set(var);
        return ospVars_[var].value;
    }

    // Every variable read so far.
    const std::bitset<kOspVarCount>& Read() const { return read_; }

private:
    const CCommand (&ospVars_)[kOspVarCount];
    std::bitset<kOspVarCount> read_;
};

// Paths built from the player's model and skin.
struct ModelPaths {
    std::string headModel;   // models/players/M/head.md3
    std::string headSkin;    // models/players/M/head_S.skin
    std::string playerIcon;  // models/players/M/icon_S.tga
};

// Overflow: every value comes from a player's config and may be as large as a
// 32-bit int holds, so the layout arithmetic runs in long long, where sums and
// small multiples of 32-bit values cannot overflow. A result is narrowed to int
// (wrapping around) only when it is stored into an element field.
inline int Narrow(long long value) {
    return static_cast<int>(value);
}

inline void SetRect(CHUD& element, long long x, long long y, long long width, long long height) {
    element.rect = {Narrow(x), Narrow(y), Narrow(width), Narrow(height)};
}

inline void SetFontSize(CHUD& element, long long width, long long height) {
    element.fontsize = {Narrow(width), Narrow(height)};
}

inline void SetColour(CHUD& element, const Rgba& colour) {
    element.colorMode = kColorExplicit;
    element.color = colour;
}

inline void SetBackground(CHUD& element, const Rgba& colour) {
    element.bgcolorMode = kColorExplicit;
    element.bgcolor = colour;
}

// A status bar number: IDBLOCK digits anchored at x, y, keeping alignment R.
inline void SetCount(CHUD& element, long long x, long long y, long long width, long long height) {
    SetRect(element, x, y, 0, 0);
    element.font = kFontIdBlock;
    SetFontSize(element, width, height);
    element.textstyle = 0;
}
