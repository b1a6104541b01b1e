// The CPMA section at the end of the destination config. Defined in
// config/config_writer.cpp.
#pragma once

#include <string>

#include "tables/klasy.h"

// Sets the CPMA values the section writes: the fixed values over whatever the
// source assigned, then the ones translated from the OSP values.
void SetSectionValues(const CCommand* ospVars, CCommand* cpmaVars);
// The CPMA section for the CPMA values ("\n" line ends).
std::string ConfigSection(const CCommand* cpmaVars);
