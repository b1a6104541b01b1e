// Into the game: the check of a conversion's files against the game's
// folders, and the put that runs the conversion again into one of them.
#include "put.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "CKonwerter.h"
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
            places.isFolder(JoinFolder(folder, "osp", places.windows))) {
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
        for (const std::string* data : {&known.folder, &known.home, &known.virtualStore}) {
            if (!data->empty() && SameName(Resolved(*data, places), wanted, places.windows)) {
                return known;
            }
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
    if (game.inGame) {
        game.putFolder = folder;
    } else {
        const std::string data = PutFolder(game.installation, places);
        if (!data.empty()) game.putFolder = JoinFolder(data, kBaseGameFolder, places.windows);
    }
    if (game.putFolder.empty()) return;
    std::vector<std::string> configs;
    for (const std::string& part : result.configParts) {
        configs.push_back(NameInFolder(part, places.windows));
    }
    game.shadowing = ShadowingFiles(game.installation, game.putFolder, configs,
                                    NameInFolder(result.hudFile, places.windows), places);
}

std::string GameDestination(const std::string& destination, const GameInstallation& installation,
                            const FinderPlaces& places) {
    const std::string data = PutFolder(installation, places);
    if (data.empty()) return destination;
    return JoinFolder(JoinFolder(data, kBaseGameFolder, places.windows),
                      NameInFolder(destination, places.windows), places.windows);
}

void PutIntoGame(CKonwerter& converter, const GameInstallation& installation,
                 const FinderPlaces& places) {
    const std::string data = PutFolder(installation, places);
    ConversionResult& result = converter.result;
    if (data.empty()) {
        result = ConversionResult();
        result.error = "The game reads \"" +
                       JoinFolder(installation.folder, kBaseGameFolder, places.windows) +
                       "\", which only an administrator can write. Nothing was written.";
        return;
    }
    const std::string baseq3 = JoinFolder(data, kBaseGameFolder, places.windows);
    std::error_code error;
    std::filesystem::create_directories(
        PathFromUtf8(JoinFolder(baseq3, kHudFolder, places.windows)), error);
    if (error) {
        result = ConversionResult();
        result.error = "The folder \"" + baseq3 + "\" cannot be made: " + error.message() +
                       ". Nothing was written.";
        return;
    }
    // The same names as the conversion had: the HUD file keeps its name
    // when the destination moves.
    const std::string targetName = converter.targetName;
    converter.SetPaths(converter.sourcePath,
                       GameDestination(converter.targetPath, installation, places));
    converter.targetName = targetName;
    converter.Parsuj();
    CheckGame(result, {installation}, places);
    if (result.Converted()) result.game.put = true;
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
