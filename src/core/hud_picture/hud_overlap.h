// What the HUD check finds, in the form the conversion's result keeps it.
// Records only.
#pragma once

// The kind of game the picture shows. Team elements (team overlay, team chat,
// team counts, flag status, team icons) show in team games only.
enum class HudSituation : int { kOneOnOne, kTeam };

// A box on the 640 x 480 screen, in HUD units.
struct HudBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Two elements whose drawn texts, icons or bars cover each other in a
// situation, each with the box its drawing takes on the screen.
struct HudOverlap {
    HudSituation situation = HudSituation::kOneOnOne;
    int first = 0;   // the earlier of the two in HUD order
    int second = 0;  // the later one
    HudBox firstBox;
    HudBox secondBox;
};

// An element that takes part in an overlap, with its box: what the pictures mark.
struct MarkedElement {
    int element = 0;
    HudBox box;
};
