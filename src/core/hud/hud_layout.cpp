// The HUD layout pass: places the CPMA HUD elements from the stored OSP settings.
#include "hud/hud_layout.h"

#include <algorithm>
#include <array>
#include <string>

#include "hud/hud_layout_tables.h"
#include "hud/hud_placing.h"

namespace {

// The running positions of one layout pass, carried from step to step.
struct HudLayout {
    long long stackY = 4;             // y of the next element of the upper-right stack
    long long bottomY = 429;          // bottom of the right-hand column above the lagometer
    long long pingShift = 0;          // height of the ping shown above a fixed lagometer
    long long statusBarHeight = 48;   // height the status bar takes at the bottom
    long long leftOverlayHeight = 0;  // height a bottom-left team overlay takes
    long long powerUpBaseY = 0;       // y of the lowest power-up row
    ModelPaths model;
};

// Team1 to Team8: down from the top (mode 1) or up from offset above the
// bottom edge (modes 2 and 3, Team1 lowest).
void StackTeamOverlay(HudElements& elements, HudSettings& osp, ROZMIAR size, long long offset,
                      int mode) {
    if (mode < 1 || mode > 3) return;
    const int time = osp.Number(kOspCgTeamChatTime);
    for (int k = 0; k < 8; ++k) {
        CHUD& line = elements[kHudTeam1 + k];
        const long long y = mode == 1 ? static_cast<long long>(k) * size.height
                                      : kScreenHeight - offset - (k + 1LL) * size.height;
        SetRect(line, 0, y, kScreenWidth, size.height);
        line.font = kFontId;
        line.fontsize = {size.width, size.height};
        line.colorMode = kColorOwnTeam;
        SetBackground(line, {0.0f, 0.0f, 0.0f, 0.3f});
        line.textalign = mode == 3 ? kAlignLeft : kAlignRight;
        line.textstyle = 0;
        line.time = time;
        line.monospace = true;
    }
}

// The first cg_teamchatheight of Chat1 to Chat8, rising from offset above the
// bottom edge; Chat1 is the lowest line unless inverse.
void StackTeamChat(HudElements& elements, HudSettings& osp, ROZMIAR size, long long lineWidth,
                   long long offset, bool inverse) {
    const long long lines = std::min(osp.Number(kOspCgTeamChatHeight), 8);
    if (lines <= 0) return;
    const int time = osp.Number(kOspCgTeamChatTime);
    for (long long k = 1; k <= lines; ++k) {
        CHUD& line = elements[kHudChat1 + k - 1];
        const long long slot = inverse ? lines - k + 1 : k;
        SetRect(line, 10, kScreenHeight - offset - slot * size.height, lineWidth, size.height);
        line.fontsize = {size.width, size.height};
        line.textalign = kAlignLeft;
        line.textstyle = 0;
        line.time = time;
        line.monospace = true;
    }
}

// Model paths, the font of every element and the starting positions.
HudLayout StartHudLayout(HudElements& elements, HudSettings& osp) {
    HudLayout layout;
    const auto [model, skin] = SplitModel(osp.Text(kOspModel));
    const std::string folder = "models/players/" + model;
    layout.model.headModel = folder + "/head.md3";
    layout.model.headSkin = folder + "/head_" + skin + ".skin";
    layout.model.playerIcon = folder + "/icon_" + skin + ".tga";

    CHUD& base = elements[kHudTemplate];
    base.font = osp.On(kOspCh3WaveFont) ? kFontThreeWave : kFontId;
    for (int i = kHudTemplate + 1; i < kHudElementCount; ++i) elements[i].font = base.font;
    return layout;
}

// FPS, timer and speed down the right edge, below a top-right team overlay.
void PlaceUpperRightStack(HudElements& elements, HudSettings& osp, HudLayout& layout) {
    if (osp.Number(kOspCgDrawTeamOverlay) == 1) {
        // Below the overlay's four lines of cf_teamoverlay in the OSP HUD with status
        // bar format 0 or 4; at 48 otherwise.
        bool sized = false;
        if (osp.On(kOspCgEnableOspHud)) {
            const int format = osp.Number(kOspChStatusBarFormat);
            sized = format == 0 || format == 4;
        }
        layout.stackY = sized ? 4LL * osp.Size(kOspCfTeamOverlay).height + 4 : 48;
    }

    const auto stack = [&layout](CHUD& text) {
        SetRect(text, kRightColumnEdge, layout.stackY, 0, 0);
        text.monospace = true;
        layout.stackY += 18;
    };
    if (osp.On(kOspCgDrawFps)) stack(elements[kHudFps]);
    if (osp.On(kOspCgDrawTimer)) stack(elements[kHudGameTime]);
    CHUD& speed = elements[kHudPlayerSpeed];
    switch (osp.Number(kOspChDrawSpeed)) {
        case 1: stack(speed); break;
        case 2: {
            // Centred, 16 units plus half the crosshair above the screen centre.
            const long long crosshair = osp.Number(kOspCgCrosshairSize);
            SetRect(speed, kScreenWidth / 2, kScreenHeight / 2 - 16 - crosshair / 2, 0, 0);
            speed.monospace = true;
            SetFontSize(speed, 10, 10);
            speed.textalign = kAlignCenter;
            speed.textstyle = 0;
            SetColour(speed, {1.0f, 1.0f, 1.0f, 0.4f});
            break;
        }
        default: break;
    }
}

// The lagometer with its background, fixed in the bottom-right corner
// (cg_lagometer 1) or next in the upper-right stack (above 1), and the ping
// just above it.
void PlaceLagometer(HudElements& elements, HudSettings& osp, HudLayout& layout) {
    const int lagometer = osp.Number(kOspCgLagometer);
    const bool fixed = lagometer == 1;
    if (osp.Number(kOspCgDrawPing) > 0) {
        CHUD& ping = elements[kHudNetGraphPing];
        SetRect(ping, kScreenWidth, fixed ? 418 : layout.stackY, 0, 0);
        SetFontSize(ping, 12, 12);
        ping.monospace = true;
        if (fixed) {
            layout.bottomY = 415;
            layout.pingShift = 14;
        } else {
            layout.stackY += 14;
        }
    }
    if (lagometer < 1) return;
    const long long y = fixed ? kScreenHeight - 48 : layout.stackY;
    SetRect(elements[kHudNetGraph], kScreenWidth - 48, y, 48, 48);
    CHUD& background = elements[kHudPreDecorate1];
    SetRect(background, kScreenWidth - 48, y, 48, 48);
    background.image = "gfx/2d/lag.jpg";
    if (!fixed) layout.stackY += 48;
}

// The last attacker's icon and name, at the foot of the upper-right stack.
void PlaceAttacker(HudElements& elements, HudSettings& osp, const HudLayout& layout) {
    if (!osp.On(kOspCgDrawAttacker)) return;
    CHUD& icon = elements[kHudAttackerIcon];
    SetRect(icon, kScreenWidth - 64, layout.stackY, 64, 64);
    icon.time = 10000;
    CHUD& name = elements[kHudAttackerName];
    SetRect(name, kScreenWidth, layout.stackY + 64, 0, 0);
    name.textalign = kAlignRight;
    name.time = 10000;
    name.monospace = true;
}

// Model angles of the icons that cg_draw3dicons turns into 3-D models.
void Place3dIcons(HudElements& elements, HudSettings& osp) {
    if (!osp.On(kOspCgDraw3dIcons)) return;
    const struct {
        int element;
        std::array<int, 4> angles;
    } rows[] = {
        {kHudAttackerIcon, {0, 180, 0, 0}},
        {kHudStatusBarAmmoIcon, {0, 90, 0, 20}},
        {kHudStatusBarArmorIcon, {0, 0, 0, 180}},
        {kHudStatusBarHealthIcon, {0, 180, 0, 20}},
    };
    for (const auto& row : rows) {
        elements[row.element].draw3d = true;
        elements[row.element].angles = row.angles;
    }
}

void PlaceAmmoWarning(HudElements& elements, HudSettings& osp) {
    if (!osp.On(kOspCgDrawAmmoWarning)) return;
    CHUD& warning = elements[kHudAmmoMessage];
    SetRect(warning, kScreenWidth / 2, 60, 0, 0);
    warning.textalign = kAlignCenter;
    warning.monospace = true;
}

void SetVoteFontSize(HudElements& elements, ROZMIAR size) {
    SetFontSize(elements[kHudVoteMessageArena], size.width, size.height);
    SetFontSize(elements[kHudVoteMessageWorld], size.width, size.height);
}

// Layout S (formats 1 to 3): one row of numbers along the bottom edge.
void PlaceStatusBarRow(HudElements& elements, ROZMIAR size) {
    const long long w = size.width;
    const long long h = size.height;
    const long long y = kScreenHeight - h;
    SetCount(elements[kHudStatusBarAmmoCount], 320 - 3 * w, y, w, h);
    SetCount(elements[kHudStatusBarArmorCount], 324 + 4 * w + w / 2 + (3 * w) / 2, y, w, h);
    SetCount(elements[kHudStatusBarHealthCount], 324 + w / 2 + (3 * w) / 2, y, w, h);
    CHUD& ammoIcon = elements[kHudStatusBarAmmoIcon];
    SetRect(ammoIcon, 320 - 3 * w, y, w, h);
    ammoIcon.draw3d = false;
}

// Layouts N9 (formats 9, 10) and N11 (formats 11, 12): numbers 5 units above the bottom.
void PlaceStatusBarRowAboveBottom(HudElements& elements, HudSettings& osp, ROZMIAR size,
                                  int format) {
    const bool n11 = format >= 11;
    const long long y = kScreenHeight - 5LL - size.height;
    SetCount(elements[kHudStatusBarAmmoCount], n11 ? 240 : 100, y, size.width, size.height);
    SetCount(elements[kHudStatusBarArmorCount], 490, y, size.width, size.height);
    SetCount(elements[kHudStatusBarHealthCount], 358, y, size.width, size.height);

    if (format == 11 || !osp.On(kOspCgDrawIcons)) return;
    const bool icons3d = osp.On(kOspCgDraw3dIcons);
    static constexpr Rect kAmmoIcon[2][2] = {
        // flat, 3-D
        {{100, 444, 32, 32}, {102, 436, 40, 40}},  // N9
        {{111, 438, 32, 32}, {100, 438, 40, 40}},  // N11
    };
    elements[kHudStatusBarAmmoIcon].rect = kAmmoIcon[n11 ? 1 : 0][icons3d ? 1 : 0];
}

// The status bar layout that ch_statusbarformat selects.
void PlaceStatusBar(HudElements& elements, HudSettings& osp, HudLayout& layout) {
    const int format = osp.Number(kOspChStatusBarFormat);
    if (format < 0) return;
    if (format >= 1 && format <= 3) {
        const ROZMIAR size = osp.Size(kOspCfStatusBar);
        PlaceStatusBarRow(elements, size);
        layout.statusBarHeight = size.height;
    } else if (format >= 5 && format <= 8) {
        static constexpr StatusBarLayout kNumbered[] = {
            StatusBarLayout::kFormat5, StatusBarLayout::kFormat6, StatusBarLayout::kFormat7,
            StatusBarLayout::kFormat8};
        PlaceStatusBarLayout(elements, kNumbered[format - 5], osp, layout.model);
    } else if (format >= 9 && format <= 12) {
        const ROZMIAR size = osp.Size(kOspCfStatusBar);
        PlaceStatusBarRowAboveBottom(elements, osp, size, format);
        layout.statusBarHeight = size.height + 5LL;
    } else {
        PlaceStatusBarLayout(elements, StatusBarLayout::kD, osp, layout.model);
    }

    // Weapon list inside the status bar.
    if ((format == 2 || format == 12) && WeaponSwitchShowsList(osp.Number(kOspChWeaponSwitch))) {
        CHUD& list = elements[kHudWeaponList];
        SetRect(list, 0, 435, 50, 8);
        SetColour(list, {0.3f, 0.3f, 0.3f, 1.0f});
        SetFontSize(list, 8, 8);
        list.textalign = kAlignLeft;
        list.textstyle = 0;
        list.monospace = true;
    }
}

// Frag and rank messages centred one below the other, lineHeight apart.
void PlaceFragAndRankMessages(HudElements& elements, long long width, long long lineHeight) {
    CHUD& frag = elements[kHudFragMessage];
    CHUD& rank = elements[kHudRankMessage];
    SetRect(frag, kScreenWidth / 2, 105, 0, 0);
    SetRect(rank, kScreenWidth / 2, 105 + lineHeight, 0, 0);
    for (CHUD* message : {&frag, &rank}) {
        SetFontSize(*message, width, lineHeight);
        message->textalign = kAlignCenter;
        message->time = 3000;
        message->monospace = true;
    }
}

CHUD& PlaceFollowMessage(HudElements& elements) {
    CHUD& follow = elements[kHudFollowMessage];
    SetRect(follow, kScreenWidth / 2, 24, 0, 0);
    follow.textalign = kAlignCenter;
    follow.monospace = true;
    return follow;
}

// The pickup text and, 6 units from the left edge, its icon; returns the text.
CHUD& PlaceItemPickup(HudElements& elements, long long textX, long long textY, long long iconY,
                      ROZMIAR icon) {
    CHUD& text = elements[kHudItemPickup];
    SetRect(text, textX, textY, 0, 0);
    text.textalign = kAlignLeft;
    text.time = 3000;
    text.monospace = true;
    CHUD& picture = elements[kHudItemPickupIcon];
    SetRect(picture, 6, iconY, icon.width, icon.height);
    picture.time = 3000;
    return text;
}

// A text about the player under the crosshair: the name or the health.
CHUD& PlaceTargetText(CHUD& text, long long x, long long y, int textalign) {
    SetRect(text, x, y, 0, 0);
    text.textalign = textalign;
    text.time = 1000;
    text.monospace = true;
    return text;
}

// The name and health of the player under the crosshair, at the bottom left
// above the status bar or centred above the crosshair.
void PlaceTargetNameAndHealth(HudElements& elements, HudSettings& osp, const HudLayout& layout) {
    const ROZMIAR names = osp.Size(kOspCfCrosshairNames);
    const ROZMIAR health = osp.Size(kOspCfTeamCrosshairHealth);
    const bool showHealth = osp.On(kOspChTeamCrosshairHealth);
    const bool left = osp.On(kOspChCrosshairNamesLeft);
    const long long x = left ? 0 : kScreenWidth / 2;
    const int textalign = left ? kAlignLeft : kAlignCenter;
    const long long healthY =
        left ? kScreenHeight - layout.statusBarHeight - health.height : 170LL + names.height;
    const long long nameY = left ? healthY - names.height : 170;

    CHUD& name = PlaceTargetText(elements[kHudTargetName], x, nameY, textalign);
    SetFontSize(name, names.width, names.height);
    name.textstyle = 0;
    if (!showHealth) return;
    CHUD& status = PlaceTargetText(elements[kHudTargetStatus], x, healthY, textalign);
    SetFontSize(status, health.width, health.height);
    status.textstyle = 0;
}

// The team overlay where cg_drawteamoverlay puts it. At the top right (mode 1)
// it takes no height here: the upper-right stack already starts below it. At
// the bottom right (2) or left (3) its eight lines stand on the status bar, but
// only four lines of height are kept free for it: in the right-hand column, or
// above the status bar on the left, where the team chat then starts.
void PlaceTeamOverlay(HudElements& elements, HudSettings& osp, HudLayout& layout, int mode,
                      ROZMIAR size, bool namesLeft) {
    switch (mode) {
        case 1: StackTeamOverlay(elements, osp, size, 0, 1); break;
        case 2:
            StackTeamOverlay(elements, osp, size, layout.statusBarHeight + layout.pingShift, 2);
            layout.bottomY -= 4LL * size.height;
            break;
        case 3:
            // Names at the bottom left stand on the status bar: the overlay goes 24 higher.
            StackTeamOverlay(elements, osp, size, layout.statusBarHeight + (namesLeft ? 24 : 0), 3);
            layout.leftOverlayHeight = 4LL * size.height;
            break;
        default: break;
    }
}

void PlaceTeamChat(HudElements& elements, HudSettings& osp, const HudLayout& layout, ROZMIAR size,
                   bool inverse) {
    StackTeamChat(elements, osp, size, 620, layout.statusBarHeight + layout.leftOverlayHeight,
                  inverse);
}

// Scores, flag status and team counts at the foot of the right-hand column,
// which a tall status bar pushes up.
void PlaceScoreBoxes(HudElements& elements, HudSettings& osp, HudLayout& layout) {
    if (layout.statusBarHeight > 48) layout.bottomY -= layout.statusBarHeight - 48;
    const ROZMIAR score = osp.Size(kOspCfScores);
    layout.bottomY -= score.height;
    const long long y0 = layout.bottomY - 8;
    layout.powerUpBaseY = y0 - score.height - 60;
    PlaceScoreColumn(elements, y0, score, true);
}

// The OSP HUD: sizes and places from the player's settings.
void PlaceOspHud(HudElements& elements, HudSettings& osp, HudLayout& layout) {
    PlaceWeaponList(elements, osp.Number(kOspChWeaponSwitch));
    SetVoteFontSize(elements, osp.Size(kOspCfVote));
    PlaceStatusBar(elements, osp, layout);

    const ROZMIAR frag = osp.Size(kOspCfFragMsg);
    const long long m = std::max(frag.width, frag.height);
    PlaceFragAndRankMessages(elements, m, m + m / 2);

    const ROZMIAR following = osp.Size(kOspCfFollowing);
    CHUD& follow = PlaceFollowMessage(elements);
    SetFontSize(follow, following.width, following.height);
    follow.textstyle = 0;

    // The pickup 6 units above the status bar, which then counts as at least 48 high.
    const ROZMIAR pickup = osp.Size(kOspCfPickupString);
    const long long pickupY = kScreenHeight - 6 - layout.statusBarHeight - pickup.height;
    CHUD& pickupText = PlaceItemPickup(elements, pickup.width + 6LL, pickupY, pickupY, pickup);
    SetFontSize(pickupText, pickup.width, pickup.height);
    layout.statusBarHeight = std::max(layout.statusBarHeight, 48LL);

    PlaceTargetNameAndHealth(elements, osp, layout);
    PlaceTeamOverlay(elements, osp, layout, osp.Number(kOspCgDrawTeamOverlay),
                     osp.Size(kOspCfTeamOverlay), osp.On(kOspChCrosshairNamesLeft));
    PlaceTeamChat(elements, osp, layout, osp.Size(kOspCfTeamChat), osp.On(kOspChInverseTeamChat));
    PlaceScoreBoxes(elements, osp, layout);
}

// Without the OSP HUD: the same placements with fixed sizes, on a status bar
// 48 high (the height the pass starts from).
void PlacePlainHud(HudElements& elements, HudSettings& osp, HudLayout& layout) {
    SetVoteFontSize(elements, {10, 14});
    // The power-ups stay where they are when a bottom-right overlay lifts the scores.
    layout.powerUpBaseY = layout.bottomY - 100;

    SetColour(PlaceTargetText(elements[kHudTargetName], kScreenWidth / 2, 170, kAlignCenter),
              {1.0f, 1.0f, 1.0f, 0.5f});
    const ROZMIAR lines{6, 11};
    PlaceTeamOverlay(elements, osp, layout, osp.Number(kOspCgDrawTeamOverlay), lines, false);
    PlaceTeamChat(elements, osp, layout, lines, false);
    PlaceFollowMessage(elements);
    PlaceFragAndRankMessages(elements, 16, 26);
    PlaceItemPickup(elements, 64, 400, 384, {48, 48});
    // 48 by 24 boxes: the geometry of 16 x 16 score characters, without the font size.
    PlaceScoreColumn(elements, layout.bottomY - 24, ROZMIAR{16, 16}, false);
    PlaceStatusBarLayout(elements, StatusBarLayout::kD, osp, layout.model);
}

// Spectator, vote, game type and warm-up texts, the same in every HUD.
void PlaceCentreMessages(HudElements& elements) {
    CHUD& message = elements[kHudSpecMessage];
    SetRect(message, kScreenWidth / 2, 440, 0, 0);
    SetColour(message, {1.0f, 1.0f, 0.0f, 1.0f});
    message.textalign = kAlignCenter;
    message.monospace = true;

    for (int id : {kHudVoteMessageArena, kHudVoteMessageWorld}) {
        CHUD& vote = elements[id];
        SetRect(vote, kScreenWidth / 2, 74, 0, 0);
        vote.textalign = kAlignCenter;
        vote.textstyle = 0;
        vote.monospace = true;
    }

    const struct {
        int element;
        int y;
        Rgba colour;
    } headlines[] = {
        {kHudGameType, 10, {1.0f, 0.5f, 0.0f, 1.0f}},
        {kHudWarmupInfo, 30, {1.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const auto& row : headlines) {
        CHUD& text = elements[row.element];
        SetRect(text, kScreenWidth / 2, row.y, 0, 0);
        SetFontSize(text, 14, 14);
        SetColour(text, row.colour);
        text.textalign = kAlignCenter;
        text.monospace = true;
    }
}

}  // namespace

std::bitset<kOspVarCount> LayOutHud(const CCommand (&ospVars)[kOspVarCount],
                                    HudElements& elements) {
    HudSettings osp(ospVars);
    HudLayout layout = StartHudLayout(elements, osp);
    PlaceUpperRightStack(elements, osp, layout);
    PlaceLagometer(elements, osp, layout);
    PlaceAttacker(elements, osp, layout);
    Place3dIcons(elements, osp);
    PlaceAmmoWarning(elements, osp);
    if (osp.On(kOspCgEnableOspHud)) {
        PlaceOspHud(elements, osp, layout);
    } else {
        PlacePlainHud(elements, osp, layout);
    }
    ColourScoreBoxes(elements);
    PlacePowerUps(elements, layout.powerUpBaseY);
    PlaceCentreMessages(elements);
    return osp.Read();
}

void PlaceTeamOverlay(const CCommand (&ospVars)[kOspVarCount], HudElements& elements, ROZMIAR size,
                      int offset, int mode) {
    HudSettings osp(ospVars);
    StackTeamOverlay(elements, osp, size, offset, mode);
}

void PlaceTeamChat(const CCommand (&ospVars)[kOspVarCount], HudElements& elements, ROZMIAR size,
                   int lineWidth, int offset, bool inverse) {
    HudSettings osp(ospVars);
    StackTeamChat(elements, osp, size, lineWidth, offset, inverse);
}
