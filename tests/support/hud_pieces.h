// Hand-made HUDs for the tests of the HUD's drawing and check: an element
// placed, sized and aligned, the converter's other elements left at the
// template.
#pragma once

#include <array>

#include "CKonwerter.h"

namespace testing_util {

// One element of a hand-made HUD.
struct HudPiece {
    int element;
    std::array<int, 4> rect;
    std::array<int, 2> fontsize;
    int textalign;
    int time = 0;       // display time in ms; 0 the game's own
    float alpha = 1;    // of its text, in the shadowed look
    bool fill = false;  // a dark fill behind it, in the shadowed look
};

// How a placed element looks: the template's colours and no shadow, or white
// text of the piece's alpha with a shadow (which the check must not count)
// and, where the piece has a fill, a dark one.
enum class PieceLook { kTemplateColours, kShadowed };

inline void Place(CKonwerter& converter, const HudPiece& piece,
                  PieceLook look = PieceLook::kTemplateColours) {
    CHUD& record = converter.hudElements[piece.element];
    record.rect = piece.rect;
    record.fontsize = piece.fontsize;
    record.textalign = piece.textalign;
    record.time = piece.time;
    if (look == PieceLook::kTemplateColours) {
        record.textstyle = 0;
        return;
    }
    record.textstyle = 1;
    record.color = {1.0f, 1.0f, 1.0f, piece.alpha};
    record.fill = piece.fill;
    record.bgcolor = {0.0f, 0.0f, 0.0f, 0.6f};
}

}  // namespace testing_util
