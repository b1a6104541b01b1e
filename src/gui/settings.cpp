// The window's settings in a wxConfig store.
#include "settings.h"

#include <wx/config.h>
#include <wx/file.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <utility>

namespace {

// The keys of the settings in the store.
constexpr const char* kExecLimitKey = "/Conversion/ExecLimit";
constexpr const char* kSourceFolderKey = "/Folders/Source";

// The exec buffer of one of the games, or the default for anything else.
std::uintmax_t KnownExecLimit(long stored) {
    for (const GameChoice& game : kGameChoices) {
        if (stored >= 0 && static_cast<std::uintmax_t>(stored) == game.execLimit) {
            return game.execLimit;
        }
    }
    return Settings().conversion.execLimit;
}

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A name of one or more letters, digits and "_", or of such names joined
// by "/" when `path` is true.
bool IsName(const std::string& text, bool path) {
    if (text.empty() || text.front() == '/' || text.back() == '/') return false;
    for (size_t k = 0; k < text.size(); ++k) {
        if (IsNameCharacter(text[k])) continue;
        if (!path || text[k] != '/' || text[k - 1] == '/') return false;
    }
    return true;
}

std::string Trimmed(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    return text.substr(start, text.find_last_not_of(" \t") + 1 - start);
}

// Whether a line of a store file has the form this program writes. The
// toolkit's reader stops the program over some malformed lines (an "=" with
// no key before it), so those never reach it.
bool IsStoreLine(const std::string& line) {
    const std::string text = Trimmed(line);
    if (text.empty()) return true;
    if (text.front() == '[')
        return text.back() == ']' && IsName(text.substr(1, text.size() - 2), true);
    const size_t equals = text.find('=');
    return equals != std::string::npos && IsName(Trimmed(text.substr(0, equals)), false);
}

// The most of a store file that is read: far more than the program writes.
constexpr wxFileOffset kMaxStoreBytes = 1 << 16;

// The lines of a store file that have the form this program writes, as
// UTF-8; empty when the file is missing or cannot be read.
std::string StoreLines(const wxString& path) {
    wxFile file;
    if (!wxFileExists(path) || !file.Open(path)) return "";
    std::string bytes(
        static_cast<size_t>(std::clamp<wxFileOffset>(file.Length(), 0, kMaxStoreBytes)), '\0');
    const ssize_t read = file.Read(bytes.data(), bytes.size());
    bytes.resize(read > 0 ? static_cast<size_t>(read) : 0);
    std::string kept;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = std::min(bytes.find('\n', start), bytes.size());
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line that is not UTF-8 text is not one the program wrote.
        if (!line.empty() && wxString::FromUTF8(line).empty()) continue;
        if (line.find('\0') != std::string::npos || !IsStoreLine(line)) continue;
        kept += line + "\n";
    }
    return kept;
}

}  // namespace

const std::vector<CheckSetting>& CheckSettings() {
    // One row a setting: its key in the store, its label and its field.
    static const std::vector<CheckSetting> rows = {
        {"KeepCopies", "&Keep a copy of every file a conversion replaces",
         &ConversionOptions::keepCopies},
    };
    return rows;
}

SettingsStore::SettingsStore(std::unique_ptr<wxConfigBase> config) : config_(std::move(config)) {
    // A folder named with a "$" is a folder name, not a variable.
    config_->SetExpandEnvVars(false);
}

SettingsStore::~SettingsStore() {
    wxLogNull quiet;
    config_.reset();
}

std::unique_ptr<SettingsStore> SettingsStore::InFile(const wxString& path) {
    wxLogNull quiet;
    wxStringInputStream lines(wxString::FromUTF8(StoreLines(path)));
    auto store = std::make_unique<SettingsStore>(std::make_unique<wxFileConfig>(lines, wxConvUTF8));
    store->file_ = path;
    return store;
}

Settings SettingsStore::Read() const {
    wxLogNull quiet;
    Settings settings;
    long limit = 0;
    if (config_->Read(kExecLimitKey, &limit)) settings.conversion.execLimit = KnownExecLimit(limit);
    wxString folder;
    if (config_->Read(kSourceFolderKey, &folder)) settings.sourceFolder = folder.utf8_string();
    for (const CheckSetting& row : CheckSettings()) {
        bool value = false;
        if (config_->Read(row.key, &value)) settings.conversion.*row.field = value;
    }
    return settings;
}

void SettingsStore::Write(const Settings& settings) {
    wxLogNull quiet;
    if (!file_.empty()) {
        // The file is written afresh, with what this program keeps alone,
        // whatever else it held.
        wxStringInputStream nothing(wxEmptyString);
        config_ = std::make_unique<wxFileConfig>(nothing, wxConvUTF8);
        config_->SetExpandEnvVars(false);
    }
    config_->Write(kExecLimitKey, static_cast<long>(settings.conversion.execLimit));
    config_->Write(kSourceFolderKey, wxString::FromUTF8(settings.sourceFolder));
    for (const CheckSetting& row : CheckSettings())
        config_->Write(row.key, settings.conversion.*row.field);
    if (file_.empty()) {
        config_->Flush();
        return;
    }
    // The whole file written anew beside the old one, then put in its place.
    const wxFileName file(file_);
    if (!file.DirExists() &&
        !wxFileName::Mkdir(file.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        return;
    }
    wxTempFileOutputStream out(file_);
    if (out.IsOk() && static_cast<wxFileConfig&>(*config_).Save(out, wxConvUTF8)) out.Commit();
}

std::unique_ptr<SettingsStore> OpenProgramSettings() {
#ifdef __WXMSW__
    wxLogNull quiet;
    return std::make_unique<SettingsStore>(std::make_unique<wxRegConfig>(
        "Vantorix", wxEmptyString, "Vantorix", wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
#else
    wxString folder;
    if (!wxGetEnv("XDG_CONFIG_HOME", &folder) || !wxIsAbsolutePath(folder)) {
        folder = wxFileName(wxGetHomeDir(), ".config").GetFullPath();
    }
    return SettingsStore::InFile(
        wxFileName(wxFileName(folder, "vantorix").GetFullPath(), "vantorix.conf").GetFullPath());
#endif
}
