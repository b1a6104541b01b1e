// Into the game: the check of a conversion's files against the game's
// folders, and the put that plans, then runs the conversion again into one
// of them.
#include "put.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>
#include <utility>

#include "CKonwerter.h"
#include "account.h"
#include "files/files.h"
#include "files/kept_copies.h"
#include "naming.h"

namespace {

// A path as the places compare it.
std::string Resolved(const std::string& path, const FinderPlaces& places) {
    return places.resolve ? places.resolve(path) : path;
}

bool HoldsBaseGame(const std::string& folder, const FinderPlaces& places) {
    return !folder.empty() && places.isFolder &&
           places.isFolder(JoinFolder(folder, kBaseGameFolder, places.windows));
}

GameInstallation PlainInstallation(const std::string& folder, const FinderPlaces& places) {
    GameInstallation installation;
    installation.kind = InstallationKind::kGameFolder;
    installation.windows = places.windows;
    installation.folder = folder;
    return installation;
}

}  // namespace

bool InstallationOf(const std::string& folder, const std::vector<GameInstallation>& found,
                    const FinderPlaces& places, GameInstallation& installation) {
    for (const GameInstallation& known : found) {
        if (LiesInside(known, folder, places)) {
            installation = known;
            return true;
        }
    }
    const std::string resolved = Resolved(folder, places);
    for (const std::string& data : {resolved, ParentFolder(resolved, places.windows)}) {
        if (HoldsBaseGame(data, places)) {
            installation = PlainInstallation(data, places);
            return true;
        }
    }
    return false;
}

bool MayLieInAnInstallation(const ConversionResult& result, const FinderPlaces& places) {
    if (!result.Converted() || !places.isFolder) return false;
    std::string folder = ParentFolder(Resolved(result.Config(), places), places.windows);
    while (!folder.empty()) {
        if (HoldsBaseGame(folder, places) ||
            places.isFolder(JoinFolder(folder, kOspFolder, places.windows))) {
            return true;
        }
        std::string parent = ParentFolder(folder, places.windows);
        if (parent == folder) break;
        folder = std::move(parent);
    }
    return false;
}

GameInstallation NamedInstallation(const std::string& folder,
                                   const std::vector<GameInstallation>& found,
                                   const FinderPlaces& places) {
    const std::string wanted = Resolved(folder, places);
    for (const GameInstallation& known : found) {
        for (const std::string& data : DataFolders(known)) {
            if (SameName(Resolved(data, places), wanted, places.windows)) return known;
        }
    }
    return PlainInstallation(wanted, places);
}

void CheckGame(ConversionResult& result, const std::vector<GameInstallation>& found,
               const FinderPlaces& places) {
    GameCheck& game = result.game;
    game = GameCheck();
    if (!result.Converted()) return;
    const std::string folder = ParentFolder(Resolved(result.Config(), places), places.windows);
    if (folder.empty() || !InstallationOf(folder, found, places, game.installation)) return;
    game.checked = true;
    game.inGame = ReadsUnderCpma(game.installation, folder, places);
    std::vector<std::string> configs;
    for (const std::string& part : result.configParts) {
        configs.push_back(NameInFolder(part, places.windows));
    }
    const std::string hud = NameInFolder(result.hudFile, places.windows);
    if (game.inGame) {
        game.putFolder = folder;
    } else {
        const std::string data = PutFolderFor(game.installation, configs, hud, places);
        if (!data.empty()) game.putFolder = JoinFolder(data, kBaseGameFolder, places.windows);
    }
    if (game.putFolder.empty()) return;
    game.shadowing = ShadowingFiles(game.installation, game.putFolder, configs, hud, places);
}

std::string GameDestination(const std::string& destination, const GameInstallation& installation,
                            const FinderPlaces& places) {
    const std::string data = PutFolder(installation, places);
    if (data.empty()) return destination;
    return JoinFolder(JoinFolder(data, kBaseGameFolder, places.windows),
                      NameInFolder(destination, places.windows), places.windows);
}

std::string PutFolderFor(const GameInstallation& installation,
                         const std::vector<std::string>& configNames, const std::string& hudName,
                         const FinderPlaces& places) {
    std::string data = PutFolder(installation, places);
    const std::string& twin = installation.virtualStore;
    const bool windows = installation.windows;
    if (data.empty() || twin.empty() || SameName(data, twin, windows) || !places.listFiles) {
        return data;
    }
    const auto holds = [&](const std::string& folder, const std::string& name) {
        const std::vector<std::string> present = places.listFiles(folder);
        return std::any_of(present.begin(), present.end(),
                           [&](const std::string& file) { return SameName(file, name, windows); });
    };
    const std::string twinBaseq3 = JoinFolder(twin, kBaseGameFolder, windows);
    const bool stale =
        std::any_of(configNames.begin(), configNames.end(),
                    [&](const std::string& name) { return holds(twinBaseq3, name); }) ||
        (!hudName.empty() && holds(JoinFolder(twinBaseq3, kHudFolder, windows), hudName));
    return stale ? twin : data;
}

namespace {

// The file names a conversion into `destination` writes: the config's and
// its parts', as the conversion in memory splits it, and the HUD file's.
// A source that cannot be read or converted gives the config alone: the
// conversion itself then says why.
void NamesOfPut(const CKonwerter& converter, const ConversionOptions& options,
                const std::string& destination, bool windows, std::vector<std::string>& configNames,
                std::string& hudName) {
    configNames = {NameInFolder(destination, windows)};
    hudName = HudFileName(converter.targetName);
    std::string bytes;
    std::string error;
    if (!ReadWholeFile(PathFromUtf8(converter.sourcePath), bytes, error)) return;
    const auto trial = std::make_unique<CKonwerter>();
    trial->sourcePath = converter.sourcePath;
    trial->targetPath = destination;
    trial->targetName = converter.targetName;
    ConvertedFiles files;
    trial->ConvertInMemory(bytes, files, options);
    if (!trial->result.Converted()) return;
    configNames.clear();
    for (const std::string& part : trial->result.configParts) {
        configNames.push_back(NameInFolder(part, windows));
    }
}

// The folders a put needs, from the data folder down to baseq3/hud, with
// what a message calls each.
std::vector<std::pair<std::string, std::string>> PutFolders(const std::string& data, bool windows) {
    const std::string baseq3 = JoinFolder(data, kBaseGameFolder, windows);
    return {{"folder", data},
            {"folder", baseq3},
            {kHudDirectory, JoinFolder(baseq3, kHudFolder, windows)}};
}

}  // namespace

PutPlan PlanPut(const CKonwerter& converter, const ConversionOptions& options,
                const GameInstallation& installation, const FinderPlaces& places) {
    PutPlan plan;
    plan.installation = installation;
    plan.options = options;
    plan.targetName = converter.targetName;
    const bool windows = places.windows;
    const std::string name = NameInFolder(converter.targetPath, windows);
    std::string data = PutFolder(installation, places);
    if (data.empty()) {
        plan.baseq3 = JoinFolder(installation.folder, kBaseGameFolder, windows);
        plan.error = "The game reads \"" + plan.baseq3 +
                     "\", which only an administrator can write. Nothing was written.";
        return plan;
    }
    std::vector<std::string> configNames;
    std::string hudName;
    NamesOfPut(converter, options,
               JoinFolder(JoinFolder(data, kBaseGameFolder, windows), name, windows), windows,
               configNames, hudName);
    data = PutFolderFor(installation, configNames, hudName, places);
    plan.baseq3 = JoinFolder(data, kBaseGameFolder, windows);
    plan.destination = JoinFolder(plan.baseq3, name, windows);
    for (const std::string& config : configNames) {
        plan.configParts.push_back(JoinFolder(plan.baseq3, config, windows));
    }
    plan.hudFile = JoinFolder(JoinFolder(plan.baseq3, kHudFolder, windows), hudName, windows);
    for (const auto& [what, folder] : PutFolders(data, windows)) {
        plan.error = NoFolderMessage(what, PathFromUtf8(folder), 0);
        if (!plan.error.empty()) {
            plan.error += " Nothing was written.";
            return plan;
        }
    }
    plan.shadowing = ShadowingFiles(installation, plan.baseq3, configNames, hudName, places);
    return plan;
}

namespace {

// What a put changes of the converter, kept to be given back when it fails
// after an earlier conversion.
struct ConverterState {
    ConverterState(const CKonwerter& k, const ConversionAccount* a)
        : sourcePath(k.sourcePath),
          targetPath(k.targetPath),
          targetName(k.targetName),
          hudFileName(k.hudFileName),
          hudText(k.hudText),
          ospVars(std::begin(k.ospVars), std::end(k.ospVars)),
          hudElements(std::begin(k.hudElements), std::end(k.hudElements)),
          cpmaVars(std::begin(k.cpmaVars), std::end(k.cpmaVars)),
          result(k.result) {
        if (a != nullptr) account = *a;
    }

    void GiveBack(CKonwerter& k, ConversionAccount* a) const {
        k.sourcePath = sourcePath;
        k.targetPath = targetPath;
        k.targetName = targetName;
        k.hudFileName = hudFileName;
        k.hudText = hudText;
        std::copy(ospVars.begin(), ospVars.end(), std::begin(k.ospVars));
        std::copy(hudElements.begin(), hudElements.end(), std::begin(k.hudElements));
        std::copy(cpmaVars.begin(), cpmaVars.end(), std::begin(k.cpmaVars));
        k.result = result;
        if (a != nullptr) *a = account;
    }

    std::string sourcePath, targetPath, targetName, hudFileName, hudText;
    std::vector<CCommand> ospVars;
    std::vector<CHUD> hudElements;
    std::vector<CCommand> cpmaVars;
    ConversionResult result;
    ConversionAccount account;
};

// Makes the folders of `chain` that are not there yet, from the top;
// `made` gets each folder it made, the folders above them included. False
// with `error` naming the first it cannot make.
bool MakeFolders(const std::vector<std::pair<std::string, std::string>>& chain,
                 std::vector<std::filesystem::path>& made, std::string& error) {
    namespace fs = std::filesystem;
    for (const auto& [what, folder] : chain) {
        const fs::path path = PathFromUtf8(folder);
        std::vector<fs::path> missing;
        std::error_code looked;
        for (fs::path above = path;
             !above.empty() && !fs::exists(fs::symlink_status(above, looked));
             above = above.parent_path()) {
            missing.push_back(above);
            if (above == above.parent_path()) break;
        }
        std::error_code failed;
        fs::create_directories(path, failed);
        for (auto at = missing.rbegin(); at != missing.rend(); ++at) {
            std::error_code there;
            if (fs::is_directory(*at, there)) made.push_back(*at);
        }
        error = NoFolderMessage(what, path, failed ? failed.value() : 0);
        if (!error.empty()) return false;
    }
    return true;
}

}  // namespace

void CarryOutPut(CKonwerter& converter, const PutPlan& plan, ConversionAccount* account,
                 bool replaceShadowing, const FinderPlaces& places) {
    const ConverterState earlier(converter, account);
    std::vector<std::filesystem::path> made;
    std::string error = plan.error;
    if (error.empty() &&
        !MakeFolders(PutFolders(ParentFolder(plan.baseq3, places.windows), places.windows), made,
                     error)) {
        error += " Nothing was written.";
    }
    const bool ran = error.empty();
    if (ran) {
        // A hud folder the put has just made is left for the conversion to
        // make again, so that its record says so and an undo takes it away.
        const std::filesystem::path hud =
            PathFromUtf8(JoinFolder(plan.baseq3, kHudFolder, places.windows));
        std::error_code ignored;
        if (!made.empty() && made.back() == hud && std::filesystem::remove(hud, ignored)) {
            made.pop_back();
        }
        converter.SetPaths(converter.sourcePath, plan.destination);
        converter.targetName = plan.targetName;
        converter.Parsuj(plan.options, account);
        if (converter.result.Converted()) {
            CheckGame(converter.result, {plan.installation}, places);
            converter.result.game.put = true;
            if (replaceShadowing) ReplaceShadowing(converter.result);
            return;
        }
        error = converter.result.error;
    }
    // Nothing of a failed put stays: the folders it made go, if still empty.
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
        std::error_code ignored;
        std::filesystem::remove(*folder, ignored);
    }
    if (earlier.result.Converted()) {
        earlier.GiveBack(converter, account);
    } else if (!ran) {
        converter.result = ConversionResult();
        converter.result.error = error;
    }
    GameCheck& game = converter.result.game;
    game.installation = plan.installation;
    game.putFolder = plan.baseq3;
    game.put = false;
    game.putError = error;
}

namespace {

// Adds the player's files a put replaced to the account of the conversion
// that put the files, for an undo to bring them back; nothing when that
// account is not the last change beside the config.
void NoteReplaced(const std::string& config, const std::vector<ChangedFile>& replaced) {
    if (replaced.empty()) return;
    const std::filesystem::path path = PathFromUtf8(config);
    WrittenRecord record;
    record.Load(path.parent_path());
    if (record.changeState() != ChangeState::kSound ||
        record.change().kind != LastChange::Kind::kConversion ||
        record.change().config != Utf8FromPath(path.filename())) {
        return;
    }
    LastChange change = record.change();
    change.files.insert(change.files.end(), replaced.begin(), replaced.end());
    record.SetChange(std::move(change));
    record.Save();
}

}  // namespace

void ReplaceShadowing(ConversionResult& result) {
    GameCheck& game = result.game;
    std::vector<ShadowingFile> left;
    std::vector<ChangedFile> replaced;
    const std::time_t now = std::time(nullptr);
    for (const ShadowingFile& shadow : game.shadowing) {
        const std::filesystem::path file = PathFromUtf8(shadow.file);
        std::string bytes;
        std::string error;
        KeptCopy kept;
        if (IsReadOnly(file)) {
            error =
                "\"" + shadow.file + "\" is read-only: make it writable, or remove it yourself.";
        } else if (ReadWholeFile(file, bytes, error) && KeepCopy(file, bytes, now, kept, error)) {
            std::error_code removed;
            std::filesystem::remove(file, removed);
            if (!removed) {
                game.replaced.push_back(kept);
                // Named by whole paths: they lie in other folders than the record.
                std::error_code whole;
                const std::filesystem::path absolute = std::filesystem::absolute(file, whole);
                const std::filesystem::path copy =
                    std::filesystem::absolute(PathFromUtf8(kept.copy), whole);
                replaced.push_back({Utf8FromPath(absolute), FingerprintOf(bytes),
                                    Utf8FromPath(copy), Fingerprint()});
                continue;
            }
            error = "\"" + shadow.file + "\" cannot be removed: " + removed.message() +
                    ". Your copy of it is \"" + kept.copy + "\".";
        }
        if (game.replaceError.empty()) game.replaceError = error;
        left.push_back(shadow);
    }
    game.shadowing = left;
    NoteReplaced(result.Config(), replaced);
}
