// The player's picture of a HUD: what each element shows, and in which kind of game.
#include "hud_picture/hud_drawing.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

#include "hud_picture/hud_shapes.h"
#include "tables/tables.h"

namespace {

// How an element looks on the screen.
enum class Look : int {
    kText,         // a text element: background and sample text
    kDecoration,   // a PreDecorate: background and image
    kHealthIcon,   // a cross
    kArmorIcon,    // a shield
    kAmmoIcon,     // a box
    kPowerUp,      // a disc and, as a text element, its time
    kFlag,         // a flag in the element's team colour
    kCarriedFlag,  // the enemy flag the player carries, in the power-up column
    kHead,         // the attacker's head
    kTeamIcon,     // a team's emblem
    kBar,          // a bar filled to the sample value
    kGraph,        // the lagometer
    kWeaponList,   // a row of weapons with their ammo
};

// What an element shows: its look and its sample text in each situation.
// A null text: the element is not shown in that situation; an empty text:
// shown, without text.
struct ElementSample {
    int element;
    Look look;
    const char* oneOnOne;
    const char* team;
};

// Team overlay rows: name, health, armor and location.
// clang-format off
constexpr ElementSample kSamples[] = {
    {kHudAmmoMessage,          Look::kText,        nullptr, nullptr},  // only when ammo runs low
    {kHudAttackerIcon,         Look::kHead,        "", ""},
    {kHudAttackerName,         Look::kText,        "Visor", "Keel"},
    {kHudChat1,                Look::kText,        nullptr, "Player: gg"},
    {kHudChat2,                Look::kText,        nullptr, "Anarki: incoming mid"},
    {kHudChat3,                Look::kText,        nullptr, "Sarge: their flag is out"},
    {kHudChat4,                Look::kText,        nullptr, "Doom: need armor at base"},
    {kHudChat5,                Look::kText,        nullptr, "Player: going quad"},
    {kHudChat6,                Look::kText,        nullptr, "Anarki: rail on top"},
    {kHudChat7,                Look::kText,        nullptr, "Sarge: ok"},
    {kHudChat8,                Look::kText,        nullptr, "Doom: back"},
    {kHudConsole,              Look::kText,        "Visor entered the game", "Keel entered the game"},
    {kHudFlagStatusNme,        Look::kFlag,        nullptr, ""},
    {kHudFlagStatusOwn,        Look::kFlag,        nullptr, ""},
    {kHudFollowMessage,        Look::kText,        nullptr, nullptr},  // only when spectating
    {kHudFps,                  Look::kText,        "125", "125"},
    {kHudFragMessage,          Look::kText,        "You fragged Visor", "You fragged Keel"},
    {kHudGameTime,             Look::kText,        "12:34", "12:34"},
    {kHudGameType,             Look::kText,        nullptr, nullptr},  // only in the warm-up
    {kHudItemPickup,           Look::kText,        "Mega Health", "Mega Health"},
    {kHudItemPickupIcon,       Look::kHealthIcon,  "", ""},
    {kHudNetGraph,             Look::kGraph,       "", ""},
    {kHudNetGraphPing,         Look::kText,        "40", "40"},
    {kHudPlayerSpeed,          Look::kText,        "320", "320"},
    {kHudPowerUp1Icon,         Look::kPowerUp,     "", ""},
    {kHudPowerUp2Icon,         Look::kCarriedFlag, nullptr, ""},
    {kHudPowerUp3Icon,         Look::kPowerUp,     nullptr, nullptr},
    {kHudPowerUp4Icon,         Look::kPowerUp,     nullptr, nullptr},
    {kHudPowerUp1Time,         Look::kText,        "23", "23"},
    {kHudPowerUp2Time,         Look::kText,        nullptr, nullptr},  // a carried flag has no time
    {kHudPowerUp3Time,         Look::kText,        nullptr, nullptr},
    {kHudPowerUp4Time,         Look::kText,        nullptr, nullptr},
    {kHudRankMessage,          Look::kText,        "1st place with 12", "Blue leads 12 to 8"},
    {kHudScoreLimit,           Look::kText,        "20", "20"},
    {kHudScoreNme,             Look::kText,        "8", "8"},
    {kHudScoreOwn,             Look::kText,        "12", "12"},
    {kHudSpecMessage,          Look::kText,        nullptr, nullptr},  // only when spectating
    {kHudStatusBarArmorBar,    Look::kBar,         "", ""},
    {kHudStatusBarArmorCount,  Look::kText,        "50", "50"},
    {kHudStatusBarArmorIcon,   Look::kArmorIcon,   "", ""},
    {kHudStatusBarAmmoBar,     Look::kBar,         "", ""},
    {kHudStatusBarAmmoCount,   Look::kText,        "25", "25"},
    {kHudStatusBarAmmoIcon,    Look::kAmmoIcon,    "", ""},
    {kHudStatusBarHealthBar,   Look::kBar,         "", ""},
    {kHudStatusBarHealthCount, Look::kText,        "100", "100"},
    {kHudStatusBarHealthIcon,  Look::kHealthIcon,  "", ""},
    {kHudTargetName,           Look::kText,        "Visor", "Anarki"},
    {kHudTargetStatus,         Look::kText,        nullptr, "100 50"},  // a team mate's health and armor
    {kHudTeamCountNme,         Look::kText,        nullptr, "3"},
    {kHudTeamCountOwn,         Look::kText,        nullptr, "4"},
    {kHudTeamIconNme,          Look::kTeamIcon,    nullptr, ""},
    {kHudTeamIconOwn,          Look::kTeamIcon,    nullptr, ""},
    {kHudTeam1,                Look::kText,        nullptr, "Player     100  50 Red Base"},
    {kHudTeam2,                Look::kText,        nullptr, "Anarki      85 100 Mid"},
    {kHudTeam3,                Look::kText,        nullptr, "Sarge      125   0 Quad"},
    {kHudTeam4,                Look::kText,        nullptr, "Doom        62  25 Rail"},
    {kHudTeam5,                Look::kText,        nullptr, nullptr},  // a team of four
    {kHudTeam6,                Look::kText,        nullptr, nullptr},
    {kHudTeam7,                Look::kText,        nullptr, nullptr},
    {kHudTeam8,                Look::kText,        nullptr, nullptr},
    {kHudVoteMessageArena,     Look::kText,        nullptr, nullptr},  // only during a vote
    {kHudVoteMessageWorld,     Look::kText,        nullptr, nullptr},
    {kHudWarmupInfo,           Look::kText,        nullptr, nullptr},  // only in the warm-up
    {kHudWeaponList,           Look::kWeaponList,  "", ""},
};
// clang-format on

// Sample values of the bars, as parts of a full bar: health 100, armor 50, ammo 25.
constexpr double kHealthPart = 1.0;
constexpr double kArmorPart = 0.5;
constexpr double kAmmoPart = 0.25;

// Colours of the icons and of the backdrop.
constexpr DrawColour kHealthColour{0.95f, 0.25f, 0.25f, 1};
constexpr DrawColour kArmorColour{1.0f, 0.8f, 0.1f, 1};
constexpr DrawColour kAmmoColour{0.75f, 0.55f, 0.3f, 1};
constexpr DrawColour kAmmoLidColour{0.45f, 0.3f, 0.15f, 1};
constexpr DrawColour kQuadColour{0.35f, 0.45f, 1.0f, 1};
constexpr DrawColour kImageColour{0.1f, 0.1f, 0.12f, 1};
constexpr DrawColour kSkyColour{0.26f, 0.28f, 0.31f, 1};
constexpr DrawColour kFloorColour{0.19f, 0.2f, 0.22f, 1};
constexpr DrawColour kCrosshairColour{1, 1, 1, 0.8f};
// Where the floor of the backdrop starts.
constexpr double kHorizonY = 250;

// The row of kSamples of each element, or -1 for the template and the PreDecorates.
constexpr std::array<int, kHudElementCount> SampleRows() {
    std::array<int, kHudElementCount> rows{};
    for (int& row : rows) row = -1;
    for (size_t k = 0; k < std::size(kSamples); ++k) {
        rows[kSamples[k].element] = static_cast<int>(k);
    }
    return rows;
}
constexpr std::array<int, kHudElementCount> kSampleRows = SampleRows();

const ElementSample* SampleOf(int element) {
    if (element < 0 || element >= kHudElementCount || kSampleRows[element] < 0) return nullptr;
    return &kSamples[kSampleRows[element]];
}

const char* TextIn(const ElementSample& sample, HudSituation situation) {
    return situation == HudSituation::kTeam ? sample.team : sample.oneOnOne;
}

// The alpha that is drawn at all: one step of eight bits.
bool Visible(const DrawColour& colour) {
    return colour.alpha * 255.0f >= 0.5f;
}

// The element's text colour: the team colours for T and E, else its own.
DrawColour TextColour(const CHUD& record) {
    if (record.colorMode == kColorOwnTeam) return kOwnTeamColour;
    if (record.colorMode == kColorEnemy) return kEnemyColour;
    return Colour(record.color);
}

// The alpha the element's own colour gives its shapes.
float ShapeAlpha(const CHUD& record) {
    return TextColour(record).alpha;
}

// The box an operation covers.
void Extent(const DrawOp& op, double& left, double& top, double& right, double& bottom) {
    if (op.kind == DrawKind::kRect) {
        left = op.x, top = op.y, right = op.x + op.width, bottom = op.y + op.height;
    } else if (op.kind == DrawKind::kText) {
        left = op.x, top = op.y;
        right = op.x + op.width * static_cast<double>(op.text.size());
        bottom = op.y + op.height;
    } else {
        constexpr double kFar = std::numeric_limits<double>::infinity();
        left = top = kFar;
        right = bottom = -kFar;
        for (const DrawPoint& point : op.points) {
            left = std::min(left, point.x), right = std::max(right, point.x);
            top = std::min(top, point.y), bottom = std::max(bottom, point.y);
        }
    }
}

// Whether a text's characters are of a size a player reads: from
// kSmallestSeenCell up to the screen's own size.
bool LegibleCells(const DrawOp& op) {
    return op.width >= kSmallestSeenCell && op.height >= kSmallestSeenCell &&
           op.width <= kScreenWidth && op.height <= kScreenHeight;
}

// Whether the player can see an operation at all, wherever it lies.
bool Seen(const DrawOp& op) {
    if (!Visible(op.colour)) return false;
    if (op.kind == DrawKind::kRect) return op.width > 0 && op.height > 0;
    if (op.kind == DrawKind::kText) return LegibleCells(op);
    return true;
}

// Whether the game shows the element for a frame at least: a time of its own
// under a frame ends before it is drawn. The team overlay is no message that
// times out: it lists the team mates while they play.
bool LastsAFrame(const CHUD& record, int element) {
    if (element >= kHudTeam1 && element <= kHudTeam8) return true;
    return record.time == 0 || record.time >= kShortestSeenTime;
}

bool OnScreen(const DrawOp& op) {
    if (op.shadow) return false;
    double left = 0, top = 0, right = 0, bottom = 0;
    Extent(op, left, top, right, bottom);
    return right > 0 && left < kScreenWidth && bottom > 0 && top < kScreenHeight;
}

// How full a status bar's sample is.
double BarPart(int element) {
    if (element == kHudStatusBarHealthBar) return kHealthPart;
    if (element == kHudStatusBarArmorBar) return kArmorPart;
    return kAmmoPart;
}

// Draws the shape of an element that is no text, inside its rect: an element
// without an area shows no shape.
void PaintShape(ElementPainter& paint, const CHUD& record, int element, Look look) {
    if (!paint.HasArea()) return;
    const DrawColour colour = TextColour(record);
    const float alpha = ShapeAlpha(record);
    switch (look) {
        case Look::kText: break;
        case Look::kDecoration:
            if (!record.image.empty()) {
                paint.Rect(record.rect[0], record.rect[1], record.rect[2], record.rect[3],
                           WithAlpha(kImageColour, alpha));
            }
            break;
        case Look::kHealthIcon: paint.Cross(WithAlpha(kHealthColour, alpha)); break;
        case Look::kArmorIcon: paint.Shield(WithAlpha(kArmorColour, alpha)); break;
        case Look::kAmmoIcon:
            paint.Box(WithAlpha(kAmmoColour, alpha), WithAlpha(kAmmoLidColour, alpha));
            break;
        case Look::kPowerUp: paint.Disc(0.5, 0.5, 0.4, WithAlpha(kQuadColour, alpha)); break;
        case Look::kFlag: paint.Flag(colour); break;
        case Look::kCarriedFlag: paint.Flag(WithAlpha(kEnemyColour, alpha)); break;
        case Look::kHead: paint.Head(alpha); break;
        case Look::kTeamIcon: paint.TeamIcon(colour); break;
        case Look::kBar: paint.Bar(BarPart(element), colour); break;
        case Look::kGraph: paint.Graph(alpha); break;
        case Look::kWeaponList: paint.WeaponList(colour); break;
    }
}

// Leaves out the operations from `start` on that no one sees; an element whose
// seen parts lie wholly off the screen shows nothing of itself.
void LeaveOutUnseen(std::vector<DrawOp>& ops, std::ptrdiff_t start) {
    const auto drawn = ops.begin() + start;
    ops.erase(std::remove_if(drawn, ops.end(), [](const DrawOp& op) { return !Seen(op); }),
              ops.end());
    if (std::none_of(ops.begin() + start, ops.end(), OnScreen)) {
        ops.erase(ops.begin() + start, ops.end());
    }
}

// Draws one element at the end of `ops`: its background (the weapon list has
// none of its own), then its sample text or its shape.
void DrawElement(const CHUD& record, int element, const ElementSample& sample,
                 HudSituation situation, std::vector<DrawOp>& ops) {
    const auto start = static_cast<std::ptrdiff_t>(ops.size());
    ElementPainter paint(record, element, ops);
    if (sample.look != Look::kWeaponList) paint.Background();
    if (sample.look == Look::kText) {
        paint.AlignedText(TextIn(sample, situation), TextColour(record));
    } else {
        PaintShape(paint, record, element, sample.look);
    }
    LeaveOutUnseen(ops, start);
}

void Backdrop(std::vector<DrawOp>& ops) {
    const auto rect = [&ops](double x, double y, double width, double height, DrawColour colour) {
        DrawOp op;
        op.element = kBackdrop;
        op.colour = colour;
        op.x = x, op.y = y, op.width = width, op.height = height;
        ops.push_back(op);
    };
    rect(0, 0, kScreenWidth, kHorizonY, kSkyColour);
    rect(0, kHorizonY, kScreenWidth, kScreenHeight - kHorizonY, kFloorColour);
    // A small crosshair, so that the centre of the screen shows.
    const double cx = kScreenWidth / 2.0;
    const double cy = kScreenHeight / 2.0;
    rect(cx - 6, cy - 0.5, 4, 1, kCrosshairColour);
    rect(cx + 2, cy - 0.5, 4, 1, kCrosshairColour);
    rect(cx - 0.5, cy - 6, 1, 4, kCrosshairColour);
    rect(cx - 0.5, cy + 2, 1, 4, kCrosshairColour);
}

}  // namespace

const char* SituationName(HudSituation situation) {
    return situation == HudSituation::kTeam ? "team" : "one-on-one";
}

std::string SampleText(int element, HudSituation situation) {
    const ElementSample* sample = SampleOf(element);
    if (sample == nullptr) return {};
    const char* text = TextIn(*sample, situation);
    return text == nullptr ? std::string() : std::string(text);
}

bool ShownIn(int element, HudSituation situation) {
    if (element >= kHudPreDecorate1 && element <= kHudPreDecorate7) return true;
    const ElementSample* sample = SampleOf(element);
    return sample != nullptr && TextIn(*sample, situation) != nullptr;
}

std::vector<DrawOp> DrawHud(const CHUD* elements, HudSituation situation) {
    // Room for a HUD of every element with its shadow: one allocation for most.
    constexpr size_t kUsualOps = 2 * static_cast<size_t>(kHudElementCount);
    std::vector<DrawOp> ops;
    ops.reserve(kUsualOps);
    Backdrop(ops);
    constexpr ElementSample kDecoration{kHudPreDecorate1, Look::kDecoration, "", ""};
    for (int element = kHudTemplate + 1; element < kHudElementCount; ++element) {
        if (!ShownIn(element, situation) || !LastsAFrame(elements[element], element)) continue;
        const ElementSample* sample = SampleOf(element);
        DrawElement(elements[element], element, sample != nullptr ? *sample : kDecoration,
                    situation, ops);
    }
    return ops;
}
