// The converter's fixed tables: their rows, the HUD template and the lookup of variable names.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "CKonwerter.h"

// One row of ospVars or cpmaVars: the entry it fills, its lower-case name and
// the value it starts with.
struct VarDefault {
    int index;
    const char* name;
    const char* value;
};

// The OSP variables read from the source config, with the values OSP starts
// with, in the binding order of ospVars.
extern const VarDefault kOspDefaults[kOspVarCount];
// The CPMA variables of the destination config's section, in the order of its lines.
extern const VarDefault kCpmaDefaults[kCpmaVarCount];
// How a value of the CPMA section is made.
enum class SectionSource {
    Kept,        // the source's own assignment of the CPMA variable, or its default
    Fixed,       // the same in every converted config, whatever the source assigned
    HudName,     // names the HUD file of the conversion (set by the layout pass)
    Translated,  // from OSP settings, by the row's rule
};

// A translation rule: the CPMA value for the OSP settings and the value the
// CPMA variable has so far (some rules change only part of it).
using TranslationRule = std::string (*)(const CCommand* ospVars, const std::string& current);
// Whether a rule applies to these OSP settings; where it does not, the value
// is kept as it is.
using RuleApplies = bool (*)(const CCommand* ospVars);

// One "seta" line of the CPMA section: which variable, how its value is made
// and whether it is written at all.
struct SectionRow {
    int cpma;
    SectionSource how;
    const char* fixedValue;     // Fixed: the value
    TranslationRule rule;       // Translated: the rule
    RuleApplies applies;        // Translated: null when the rule always applies
    std::array<int, 2> inputs;  // Translated: the OSP variables it reads; -1 for none
    bool written;               // false: kept in cpmaVars but never written
};

// The CPMA section, one row for each entry of cpmaVars in its order. The
// translation, the config writer and the account all read it.
extern const SectionRow kSectionRows[kCpmaVarCount];

// The name of the template element, the first block of every HUD file.
inline constexpr const char* kTemplateName = "!DEFAULT";
// Names of hudElements; entry 0 is the template.
extern const char* const kHudNames[kHudElementCount];

// The template element every HUD element starts from.
CHUD TemplateElement();

// Whether a name that starts at `name` can be one of ospVars or cpmaVars,
// judged from its first 8 bytes, which must be readable whatever the length
// of the name: false settles that it is none of them, true that it must be
// looked up.
bool MayBeVariableName(const char* name);

// The longest name of ospVars and cpmaVars: a longer name is in neither.
inline constexpr size_t kLongestVariableName = 22;
// Where a variable name stands in ospVars and cpmaVars. Letters A to Z of
// the name may be in either case; the tables' names are lower case.
VariableSlots FindVariable(std::string_view name);
