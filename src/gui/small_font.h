// The one text size of both windows: 8 points in the toolkit's default family.
#pragma once

#include <wx/font.h>

inline wxFont SmallFont(wxFontWeight weight = wxFONTWEIGHT_NORMAL, bool underlined = false) {
    return wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, weight, underlined, wxEmptyString);
}
