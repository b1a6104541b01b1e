// The HUD layout pass: places the CPMA HUD elements from the stored OSP settings.
#include "CKonwerter.h"

void CKonwerter::ToHUD() {
    cpmaVars[kCpmaChFile].value = targetName + "_hud";
}

void CKonwerter::DrawTeamOverlay(ROZMIAR /*size*/, int /*offset*/, int /*mode*/) {}

void CKonwerter::DrawTeamChat(ROZMIAR /*size*/, int /*lineWidth*/, int /*offset*/,
                              bool /*inverse*/) {}
