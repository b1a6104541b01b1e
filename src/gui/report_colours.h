// The report's colours, which the Details window and the links share, and
// the grey of the panes that show them.
#pragma once

#include <wx/colour.h>

#include "report.h"

inline wxColour ReportColour(ReportStyle style) {
    switch (style) {
        case ReportStyle::kRed: return {200, 0, 0};
        case ReportStyle::kNavy: return {0, 0, 128};
        case ReportStyle::kBlack: break;
    }
    return {0, 0, 0};
}

// The ground of the report pane and of the details.
inline wxColour PaneColour() {
    return {200, 200, 200};
}
