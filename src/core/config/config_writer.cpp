// The CPMA section at the end of the destination config.
#include "config/config_writer.h"

#include "config/translation.h"
#include "tables/tables.h"

void SetSectionValues(const CCommand* ospVars, CCommand* cpmaVars) {
    // Only rows whose source is kFixed take their value from kCpmaDefaults here; other rows keep
    // whatever cpmaVars already holds until TranslateValues runs.
    for (const SectionRow& row : kSectionRows) {
        if (row.how == SectionSource::kFixed) {
            cpmaVars[row.cpma].value = kCpmaDefaults[row.cpma].value;
        }
    }
    TranslateValues(ospVars, cpmaVars);
}

std::string ConfigSection(const CCommand* cpmaVars) {
    std::string text = "\n\n//Vantorix Config Converter\n";
    for (const SectionRow& row : kSectionRows) {
        // Rows not marked written may still be set above but never appear in the text.
        if (!row.written) continue;
        const CCommand& var = cpmaVars[row.cpma];
        // A row whose variable has name N and value V gives the line: seta N "V".
        text += "seta " + var.name + " \"" + var.value + "\"\n";
    }
    // The last command has no line end after it.
    text += "wait 10\nreloadhud\nvid_restart";
    return text;
}
