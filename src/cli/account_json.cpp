// The account of a conversion as one JSON object, for scripts.
#include "account_json.h"

#include <nlohmann/json.hpp>

#include "account.h"
#include "hud_picture/hud_drawing.h"
#include "naming.h"
#include "report.h"
#include "tables/tables.h"
#include "undo.h"

using nlohmann::json;

namespace {

// A line number, or null for a value that kept its default.
json LineOrNull(std::uint64_t line) {
    return line != 0 ? json(line) : json(nullptr);
}

json PathOrNull(const std::string& path) {
    return path.empty() ? json(nullptr) : json(path);
}

// Each replaced file and the copy of its earlier version.
json KeptCopiesJson(const std::vector<KeptCopy>& copies) {
    json kept = json::array();
    for (const KeptCopy& copy : copies) kept.push_back({{"file", copy.file}, {"copy", copy.copy}});
    return kept;
}

// An OSP setting a value was made from: its variable, value and line.
json OriginJson(const SettingOrigin& origin) {
    return {
        {"variable", origin.variable}, {"value", origin.value}, {"line", LineOrNull(origin.line)}};
}

// Every source line: the account holds the assignments of known variables;
// the lines between them were copied.
json LinesJson(const ConversionAccount& account) {
    json lines = json::array();
    auto known = account.lines.begin();
    for (std::uint64_t number = 1; number <= account.lineCount; ++number) {
        json line{{"line", number}};
        if (known != account.lines.end() && known->line == number) {
            line["fate"] = FateText(known->fate);
            line["variable"] = known->variable;
            if (known->fate == LineFate::kTakenOver) line["text"] = known->text;
            ++known;
        } else {
            line["fate"] = FateText(LineFate::kCopied);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// Every value of the CPMA section and how it came about.
json CpmaValuesJson(const ConversionAccount& account) {
    json cpma = json::array();
    for (const SectionValue& value : account.section) {
        json entry{{"name", value.name}, {"value", value.value}, {"how", OriginText(value.how)}};
        json from = json::array();
        json inputs = json::array();
        for (const SettingOrigin& origin : value.from) {
            from.push_back(origin.variable);
            inputs.push_back(OriginJson(origin));
        }
        entry["from"] = std::move(from);
        if (value.how == SectionSource::kTranslated) {
            entry["inputs"] = std::move(inputs);
        } else {
            // What the source itself assigned to the variable, if anything.
            entry["source_value"] = value.own.line != 0 ? json(value.own.value) : json(nullptr);
            entry["line"] = LineOrNull(value.own.line);
        }
        cpma.push_back(std::move(entry));
    }
    return cpma;
}

// Every pair of elements the HUD draws over each other; empty after a
// failure, which writes no HUD.
json OverlapsJson(const std::vector<HudOverlap>& overlaps) {
    json pairs = json::array();
    for (const HudOverlap& overlap : overlaps) {
        pairs.push_back({{"situation", SituationName(overlap.situation)},
                         {"first", kHudNames[overlap.first]},
                         {"second", kHudNames[overlap.second]}});
    }
    return pairs;
}

// The game's folders: null when the files lie in no installation and no put
// was tried.
json GameFoldersJson(const GameCheck& game) {
    if (!game.checked && game.putError.empty()) return nullptr;
    json check{{"installation", game.installation.folder},
               {"search_path", CpmaSearchPath(game.installation)},
               {"in_game", game.inGame},
               {"put", game.put},
               // Whether the game takes the files written: where it reads
               // them, and none of the player's hides them.
               {"taken", game.inGame && game.shadowing.empty()},
               {"put_folder", PathOrNull(game.putFolder)}};
    json shadowing = json::array();
    for (const ShadowingFile& shadow : game.shadowing) {
        shadowing.push_back({{"file", shadow.file}, {"hides", shadow.ours}});
    }
    check["shadowing"] = std::move(shadowing);
    check["replaced"] = KeptCopiesJson(game.replaced);
    if (!game.replaceError.empty()) check["replace_error"] = game.replaceError;
    if (!game.putError.empty()) check["put_error"] = game.putError;
    return check;
}

}  // namespace

std::string AccountJson(const ConversionResult& result, const ConversionAccount& account) {
    json out;
    out["status"] = StatusText(result.status);
    // A failure gives its error and nothing of what the conversion had got to.
    const std::vector<std::string> none;
    const bool converted = result.Converted();
    out["errors"] = converted ? none : std::vector<std::string>{result.error};
    std::vector<std::string> warnings = converted ? result.warnings : none;
    const std::string sizeRemark = OneFileSizeRemark(result);
    if (converted && !sizeRemark.empty()) warnings.push_back(sizeRemark);
    out["warnings"] = warnings;
    const std::string config = result.Config();
    out["config"] = PathOrNull(config);
    out["parts"] = converted ? result.configParts : none;
    out["split"] = converted && result.Split();
    if (converted && !result.tooLargeAdvice.empty()) out["too_large"] = result.tooLargeAdvice;
    out["hud"] = PathOrNull(converted ? result.hudFile : std::string());
    out["exec"] = PathOrNull(config.empty() ? std::string() : ExecNameOf(config));
    out["kept"] = KeptCopiesJson(result.kept);
    out["lines"] = LinesJson(account);
    out["cpma"] = CpmaValuesJson(account);
    json hudInputs = json::array();
    for (const SettingOrigin& origin : account.hudInputs) hudInputs.push_back(OriginJson(origin));
    out["hud_inputs"] = std::move(hudInputs);
    out["hud_overlaps"] = OverlapsJson(result.hudOverlaps);
    out["game"] = GameFoldersJson(result.game);
    return out.dump(2, ' ', false, json::error_handler_t::replace);
}

std::string UndoJson(const UndoResult& result) {
    json out;
    static const char* const kStatus[] = {"undone", "nothing", "failed"};
    out["status"] = kStatus[static_cast<int>(result.status)];
    out["errors"] =
        result.Undone() ? std::vector<std::string>() : std::vector<std::string>{result.error};
    out["warnings"] = result.warnings;
    out["folder"] = result.folder;
    out["undid_undo"] = result.undidUndo;
    json files = json::array();
    for (const UndoneFile& file : result.files) {
        const bool restored = file.action == UndoneFile::Action::kRestored;
        files.push_back({{"file", file.file},
                         {"action", restored ? "restored" : "removed"},
                         {"from", PathOrNull(file.from)},
                         {"edit_kept", PathOrNull(file.editKept)}});
    }
    out["files"] = std::move(files);
    out["folders_made"] = result.madeFolders;
    out["folders_removed"] = result.removedFolders;
    return out.dump(2, ' ', false, json::error_handler_t::replace);
}
