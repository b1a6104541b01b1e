// The converter's fixed tables: their rows, the HUD template and the lookup of variable names.
#pragma once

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
// A CPMA value every converted config gets, whatever the source assigned.
struct FixedValue {
    int index;
    const char* value;
};
inline constexpr int kFixedValueCount = 11;
// The fixed values: network and prediction settings, cg_altlightning and
// ch_selfonteamoverlay. snaps is fixed too but, like every value of snaps,
// never written.
extern const FixedValue kFixedValues[kFixedValueCount];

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
