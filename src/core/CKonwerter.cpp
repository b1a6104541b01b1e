// The converter's state: Init and the small value parsers.
#include "CKonwerter.h"

#include "tables/tables.h"

CKonwerter Konwerter;

CKonwerter::CKonwerter() {
    Init();
}

CKonwerter::~CKonwerter() = default;

void CKonwerter::Init() {
    hudSettingsRead_.reset();
    for (const VarDefault& row : kOspDefaults) {
        ospVars[row.index].name = row.name;
        ospVars[row.index].value = row.value;
    }
    hudElements[kHudTemplate] = TemplateElement();
    for (int i = 1; i < kHudElementCount; ++i) {
        hudElements[i] = hudElements[kHudTemplate];
        hudElements[i].name = kHudNames[i];
    }
    for (const VarDefault& row : kCpmaDefaults) {
        cpmaVars[row.index].name = row.name;
        cpmaVars[row.index].value = row.value;
    }
}

ROZMIAR CKonwerter::GetRozmiar(std::string text) const {
    ROZMIAR size{16, 16};
    if (text.empty()) return size;
    for (char c : text) {
        if ((c < '0' || c > '9') && c != 'x') return size;
    }
    const size_t x = text.find('x');
    if (x == std::string::npos) return size;
    const size_t next = text.find('x', x + 1);
    const std::string_view all(text);
    const std::string_view first = all.substr(0, x);
    const std::string_view second =
        all.substr(x + 1, next == std::string::npos ? std::string::npos : next - x - 1);
    if (first.empty() || second.empty()) return size;
    size.width = ReadInt(first);
    size.height = ReadInt(second);
    return size;
}

std::pair<std::string, std::string> CKonwerter::GetModel(std::string text) const {
    std::pair<std::string, std::string> result;
    bool slashSeen = false;
    for (char c : text) {
        if (c == '/') {
            slashSeen = true;
        } else {
            (slashSeen ? result.second : result.first) += c;
        }
    }
    return result;
}
