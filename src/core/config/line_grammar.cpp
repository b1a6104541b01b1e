// The grammar of a source config line, as the converter's readers call it.
#include "config/line_grammar.h"

#include <string>

#include "config/line_reading.h"

using line_reading::Reading;
using line_reading::ReadLine;

namespace {

// The key binding's command as the parser reports it: an opening quote is
// skipped, a closing quote at the end dropped, other quotes become blanks.
std::string BindValue(std::string_view rest) {
    if (!rest.empty() && rest.front() == '"') rest.remove_prefix(1);
    std::string value(rest);
    if (!value.empty() && value.back() == '"') value.pop_back();
    for (char& c : value) {
        if (c == '"') c = ' ';
    }
    return value;
}

}  // namespace

ConfigLine ReadConfigLine(std::string_view line) {
    bool open = false;
    return ReadLine<Reading::Whole>(line, open);
}

bool LineStartSettles(std::string_view start) {
    bool open = false;
    ReadLine<Reading::Store>(start, open);
    return !open;
}

bool MayAssignKnownVariable(std::string_view line) {
    // The conversion's buffer holds a LF or a NUL after the line, and more.
    std::string held(line);
    held.append(line_reading::kBufferSlack, '\0');
    return line_reading::MayAssignKnownVariable(held.data(), held.data() + line.size());
}

std::string BindCommand(std::string_view rest) {
    return BindValue(rest);
}
