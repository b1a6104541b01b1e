// The HUD check: the boxes each element draws, the pairs that overlap and the report's sentence.
#include "hud_picture/hud_check.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// What a player calls each element, in HUD order. PreDecorates are never in
// an overlap; they are named for completeness.
// clang-format off
constexpr const char* kPhrases[] = {
    "the template",
    "a decoration", "a decoration", "a decoration", "a decoration",
    "a decoration", "a decoration", "a decoration",
    "the low ammo warning", "the attacker's head", "the attacker's name",
    "the team chat", "the team chat", "the team chat", "the team chat",
    "the team chat", "the team chat", "the team chat", "the team chat",
    "the console messages", "the enemy flag's status", "your flag's status",
    "the follow message", "the FPS",
    "the frag message", "the timer", "the game type", "the item pickup message",
    "the item pickup icon",
    "the lagometer", "the ping", "the speedometer",
    "the first power-up", "the second power-up", "the third power-up", "the fourth power-up",
    "the first power-up's time", "the second power-up's time", "the third power-up's time",
    "the fourth power-up's time",
    "the rank message", "the score limit", "the enemy score", "your score",
    "the spectator message",
    "the armor bar", "the armor count", "the armor icon",
    "the ammo bar", "the ammo count", "the ammo icon",
    "the health bar", "the health count", "the health icon",
    "the target name", "the target status", "the enemy team count", "your team count",
    "the enemy team icon", "your team icon",
    "the team overlay", "the team overlay", "the team overlay", "the team overlay",
    "the team overlay", "the team overlay", "the team overlay", "the team overlay",
    "the arena vote message", "the vote message", "the warm-up message", "the weapon list",
};
// clang-format on
static_assert(std::size(kPhrases) == kHudElementCount, "one phrase for each HUD element");

// Elements the report names as one: the lines of the team chat and of the
// team overlay, and the item pickup's text and icon. The first element of a
// group gives its phrase.
struct Group {
    int first;
    int last;
    const char* overEachOther;  // when its own elements cover each other
};
constexpr Group kGroups[] = {
    {kHudChat1, kHudChat8, "the lines of the team chat over each other"},
    {kHudItemPickup, kHudItemPickupIcon, "the item pickup message over its icon"},
    {kHudTeam1, kHudTeam8, "the lines of the team overlay over each other"},
};

// The first element of the element's group, or the element itself.
int GroupOf(int element) {
    for (const Group& group : kGroups) {
        if (element >= group.first && element <= group.last) return group.first;
    }
    return element;
}

// The words for a group whose own elements cover each other.
std::string OverEachOther(int group) {
    for (const Group& g : kGroups) {
        if (g.first == group) return g.overEachOther;
    }
    return ElementPhrase(group) + " over itself";
}

// A box as its four edges.
struct Edges {
    double left;
    double top;
    double right;
    double bottom;
};

bool Empty(const Edges& edges) {
    return !(edges.right > edges.left && edges.bottom > edges.top);
}

// The edges of what one operation draws, its shadow and background aside.
Edges EdgesOf(const DrawOp& op) {
    if (op.kind == DrawKind::kRect) return {op.x, op.y, op.x + op.width, op.y + op.height};
    if (op.kind == DrawKind::kText) {
        return {op.x, op.y, op.x + op.width * static_cast<double>(op.text.size()),
                op.y + op.height};
    }
    Edges edges{op.points.front().x, op.points.front().y, op.points.front().x, op.points.front().y};
    for (const DrawPoint& point : op.points) {
        edges.left = std::min(edges.left, point.x), edges.right = std::max(edges.right, point.x);
        edges.top = std::min(edges.top, point.y), edges.bottom = std::max(edges.bottom, point.y);
    }
    if (op.kind == DrawKind::kPolyline) {
        const double half = op.lineWidth / 2;
        edges = {edges.left - half, edges.top - half, edges.right + half, edges.bottom + half};
    }
    return edges;
}

// Whether a rect is the element's background: its fill, of its rect's size
// (a weapon list fills each weapon's box with it).
bool IsBackground(const DrawOp& op, const CHUD& record) {
    if (op.kind != DrawKind::kRect || !record.fill) return false;
    const std::array<float, 4> colour{op.colour.red, op.colour.green, op.colour.blue,
                                      op.colour.alpha};
    return colour == record.bgcolor && op.width == record.rect[2] && op.height == record.rect[3];
}

// Whether an operation counts for the element's box.
bool Counts(const DrawOp& op, const CHUD& record) {
    if (op.shadow || IsBackground(op, record)) return false;
    if (op.kind == DrawKind::kText) return !op.text.empty();
    if (op.kind == DrawKind::kPolygon || op.kind == DrawKind::kPolyline) return !op.points.empty();
    return true;
}

bool IsDecoration(int element) {
    return element >= kHudPreDecorate1 && element <= kHudPreDecorate7;
}

// The length of the stretch two ranges share, or less than 0 when they do not meet.
double Shared(double start1, double end1, double start2, double end2) {
    return std::min(end1, end2) - std::max(start1, start2);
}

bool Overlap(const Edges& a, const Edges& b) {
    const double across = Shared(a.left, a.right, b.left, b.right);
    const double down = Shared(a.top, a.bottom, b.top, b.bottom);
    const double shorter = std::min(a.bottom - a.top, b.bottom - b.top);
    return across > kOverlapWidth && down > kOverlapHeightShare * shorter;
}

HudBox BoxOf(const Edges& edges) {
    return {edges.left, edges.top, edges.right - edges.left, edges.bottom - edges.top};
}

// "a", "a and b", "a, b and c"; with `serial`, "a, b, and c" and "a, and b",
// for items that hold an "and" of their own.
std::string JoinList(const std::vector<std::string>& items, bool serial) {
    std::string text;
    for (size_t k = 0; k < items.size(); ++k) {
        if (k > 0) {
            const bool last = k + 1 == items.size();
            text += !last ? ", " : serial ? ", and " : " and ";
        }
        text += items[k];
    }
    return text;
}

// Two phrases that overlap, in the situations they overlap in.
struct PhrasePair {
    int first;  // GroupOf the elements
    int second;
    bool oneOnOne;
    bool team;
};

// Where a clause of the sentence holds: both situations, or one.
enum class Games { kEvery, kOneOnOne, kTeam };

bool In(const PhrasePair& pair, Games games) {
    switch (games) {
        case Games::kEvery: return pair.oneOnOne && pair.team;
        case Games::kOneOnOne: return pair.oneOnOne && !pair.team;
        case Games::kTeam: return pair.team && !pair.oneOnOne;
    }
    return false;
}

const char* GamesName(Games games) {
    switch (games) {
        case Games::kEvery: return "every game";
        case Games::kOneOnOne: return "a one-on-one game";
        case Games::kTeam: return "a team game";
    }
    return "";
}

// The most pairs the sentence names.
constexpr size_t kNamedPairs = 3;

}  // namespace

HudBox DrawnBox(const DrawOp& op) {
    const bool shape = op.kind == DrawKind::kPolygon || op.kind == DrawKind::kPolyline;
    if (shape && op.points.empty()) return {};
    return BoxOf(EdgesOf(op));
}

std::vector<HudOverlap> FindOverlaps(const std::vector<DrawOp>& ops, const CHUD* elements,
                                     HudSituation situation) {
    constexpr double kFar = 1e300;
    std::array<Edges, kHudElementCount> drawn;
    drawn.fill({kFar, kFar, -kFar, -kFar});
    for (const DrawOp& op : ops) {
        if (op.element <= kHudTemplate || op.element >= kHudElementCount) continue;
        if (IsDecoration(op.element) || !Counts(op, elements[op.element])) continue;
        const Edges edges = EdgesOf(op);
        Edges& box = drawn[op.element];
        box.left = std::min(box.left, edges.left), box.right = std::max(box.right, edges.right);
        box.top = std::min(box.top, edges.top), box.bottom = std::max(box.bottom, edges.bottom);
    }
    // What lies off the screen is not seen, so it covers nothing.
    std::vector<int> shown;
    for (int element = kHudTemplate + 1; element < kHudElementCount; ++element) {
        Edges& box = drawn[element];
        box.left = std::max(box.left, 0.0), box.right = std::min(box.right, 1.0 * kScreenWidth);
        box.top = std::max(box.top, 0.0), box.bottom = std::min(box.bottom, 1.0 * kScreenHeight);
        if (!Empty(box)) shown.push_back(element);
    }
    std::vector<HudOverlap> overlaps;
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Edges& a = drawn[shown[i]];
            const Edges& b = drawn[shown[j]];
            if (Overlap(a, b)) {
                overlaps.push_back({situation, shown[i], shown[j], BoxOf(a), BoxOf(b)});
            }
        }
    }
    return overlaps;
}

std::vector<HudOverlap> CheckHud(const CHUD* elements) {
    std::vector<HudOverlap> overlaps;
    for (HudSituation situation : {HudSituation::kOneOnOne, HudSituation::kTeam}) {
        const std::vector<HudOverlap> found =
            FindOverlaps(DrawHud(elements, situation), elements, situation);
        overlaps.insert(overlaps.end(), found.begin(), found.end());
    }
    return overlaps;
}

std::vector<MarkedElement> MarkedElements(const std::vector<HudOverlap>& overlaps,
                                          HudSituation situation) {
    std::vector<MarkedElement> marked;
    const auto mark = [&marked](int element, const HudBox& box) {
        const auto at =
            std::lower_bound(marked.begin(), marked.end(), element,
                             [](const MarkedElement& m, int e) { return m.element < e; });
        if (at == marked.end() || at->element != element) marked.insert(at, {element, box});
    };
    for (const HudOverlap& overlap : overlaps) {
        if (overlap.situation != situation) continue;
        mark(overlap.first, overlap.firstBox);
        mark(overlap.second, overlap.secondBox);
    }
    return marked;
}

HudBox MarkOutline(const HudBox& box, double stroke) {
    constexpr double kGap = 1;
    const double edge = stroke / 2;
    const double left = std::max(box.x - kGap, edge);
    const double top = std::max(box.y - kGap, edge);
    const double right = std::min(box.x + box.width + kGap, kScreenWidth - edge);
    const double bottom = std::min(box.y + box.height + kGap, kScreenHeight - edge);
    return {left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0)};
}

std::string ElementPhrase(int element) {
    if (element < 0 || element >= kHudElementCount) return {};
    return kPhrases[element];
}

std::string OverlapSentence(const std::vector<HudOverlap>& overlaps, OverlapHint hint) {
    std::vector<PhrasePair> pairs;
    for (const HudOverlap& overlap : overlaps) {
        const int first = GroupOf(overlap.first);
        const int second = GroupOf(overlap.second);
        auto pair = std::find_if(pairs.begin(), pairs.end(), [&](const PhrasePair& p) {
            return p.first == first && p.second == second;
        });
        if (pair == pairs.end())
            pair = pairs.insert(pairs.end(), PhrasePair{first, second, false, false});
        (overlap.situation == HudSituation::kTeam ? pair->team : pair->oneOnOne) = true;
    }
    if (pairs.empty()) return {};
    std::stable_sort(pairs.begin(), pairs.end(), [](const PhrasePair& a, const PhrasePair& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });

    std::string text;
    size_t named = 0;
    for (Games games : {Games::kEvery, Games::kOneOnOne, Games::kTeam}) {
        // Each item: one phrase over the phrases it covers, or a group's lines over each other.
        std::vector<std::string> items;
        std::vector<std::string> covered;
        int subject = -1;
        const auto closeItem = [&] {
            if (subject >= 0)
                items.push_back(ElementPhrase(subject) + " over " + JoinList(covered, false));
            subject = -1;
            covered.clear();
        };
        for (const PhrasePair& pair : pairs) {
            if (!In(pair, games) || named == kNamedPairs) continue;
            ++named;
            if (pair.first == pair.second) {
                closeItem();
                items.push_back(OverEachOther(pair.first));
                continue;
            }
            if (pair.first != subject) closeItem();
            subject = pair.first;
            covered.push_back(ElementPhrase(pair.second));
        }
        closeItem();
        if (items.empty()) continue;
        const bool serial = std::any_of(items.begin(), items.end(), [](const std::string& item) {
            return item.find(" and ") != std::string::npos;
        });
        text += text.empty() ? std::string("In ") + GamesName(games) + " your new HUD draws "
                             : std::string("; in ") + GamesName(games) + ", ";
        text += JoinList(items, serial && items.size() > 1);
    }
    if (named < pairs.size()) text += ", and " + std::to_string(pairs.size() - named) + " more";

    if (hint == OverlapHint::kShowHud) return text + "; Show HUD shows where.";
    const bool oneOnOne =
        std::any_of(pairs.begin(), pairs.end(), [](const PhrasePair& p) { return p.oneOnOne; });
    const bool teamOnly = std::any_of(pairs.begin(), pairs.end(),
                                      [](const PhrasePair& p) { return p.team && !p.oneOnOne; });
    if (oneOnOne && teamOnly) return text + "; --preview and --preview-team show where.";
    return text + (teamOnly ? "; --preview-team shows where." : "; --preview shows where.");
}
