// The player's choices that the window keeps between runs, and where it keeps them.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "options.h"

class wxConfigBase;

// What the window remembers.
struct Settings {
    // What a conversion is given: its exec limit, one of the games of
    // kGameChoices, and whether a file it replaces is first kept as a copy.
    ConversionOptions conversion;
    // The folder a source was last picked in, UTF-8; empty before the first pick.
    std::string sourceFolder;

    bool operator==(const Settings& other) const {
        return conversion == other.conversion && sourceFolder == other.sourceFolder;
    }
    bool operator!=(const Settings& other) const { return !(*this == other); }
};

// A game a config can be converted for: the Advanced dialog's label and the
// exec buffer of that game.
struct GameChoice {
    const char* label;
    std::uintmax_t execLimit;
};

// The games, in the order the Advanced dialog offers them; the first is the default.
inline constexpr GameChoice kGameChoices[] = {
    {"&CPMA's client or Quake III 1.32 (16 KB)", kExecBufferSize},
    {"&ioquake3 (128 KB)", kIoquake3ExecBufferSize},
    {"&Write one file whatever its size", 0},
};

// A yes-or-no choice of a conversion: a check box of the Advanced dialog,
// below the games, kept in the store under its key; its default is that of
// its field.
struct CheckSetting {
    const char* key;
    const char* label;
    bool ConversionOptions::*field;
};

// The yes-or-no settings, one row each, in the order the dialog shows them.
const std::vector<CheckSetting>& CheckSettings();

// Where the settings are kept: a wxConfig store. Nothing about the store is
// ever reported to the player: a store that is missing, cannot be read or
// holds values this program did not write gives the defaults of what it
// lacks, and one that cannot be written is left as it is.
class SettingsStore {
public:
    // The store in a configuration the program opened, such as the registry's.
    explicit SettingsStore(std::unique_ptr<wxConfigBase> config);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The store in the file at `path`, which need not exist yet; its folder
    // is made when the settings are first written. Only the lines of the
    // form this program writes are read from it: a group's name in brackets
    // and a key of letters, digits and "_" followed by "=" and a value.
    static std::unique_ptr<SettingsStore> InFile(const wxString& path);

    Settings Read() const;
    // Writes the settings and puts them on disk (or into the registry) at once.
    void Write(const Settings& settings);

private:
    std::unique_ptr<wxConfigBase> config_;
    // The store's file, for a store in a file; empty otherwise.
    wxString file_;
};

// The program's own store: on Windows the registry key
// HKEY_CURRENT_USER\Software\Vantorix; elsewhere the file vantorix.conf in
// the folder "vantorix" of the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config).
std::unique_ptr<SettingsStore> OpenProgramSettings();
