// Benchmarks of one conversion and of its steps, on configs the benchmark makes itself.
//
//   vantorix_bench [Google Benchmark flags]
//   vantorix_bench --write-config BYTES PATH [KIND]
//       writes one generated config and exits; KIND is mixed (the default),
//       player or player-crlf (see MakeConfig)
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CKonwerter.h"
#include "account.h"
#include "config/config_writer.h"
#include "hud/hud_writer.h"
#include "hud_picture/hud_check.h"
#include "scratch_files.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// A made-up OSP client config: the kinds of lines a player's config holds, in
// proportions like those of a long-played config.

struct VarSample {
    const char* name;
    const char* values[3];
};

// clang-format off
// OSP variables the converter takes over, written with a player's letter case.
constexpr VarSample kOspSamples[] = {
    {"cg_drawFPS", {"1", "0", "1"}},
    {"cg_drawTimer", {"1", "0", "1"}},
    {"ch_drawSpeed", {"1", "2", "0"}},
    {"cf_statusbar", {"32x32", "24x24", "28x20"}},
    {"cf_teamchat", {"8x12", "6x10", "7x11"}},
    {"cf_teamoverlay", {"6x11", "8x8", "6x12"}},
    {"ch_statusbarFormat", {"10", "3", "7"}},
    {"ch_crosshairColor", {"white", "red", "7"}},
    {"cg_drawCrosshair", {"4", "13", "-2"}},
    {"cg_enemyColors", {"2222", "0000", "77777"}},
    {"color1", {"4", "7", "2"}},
    {"color2", {"5", "6", "0"}},
    {"model", {"sarge/default", "keel/red", "visor/gorre"}},
    {"r_railWidth", {"16", "24", "8"}},
    {"r_railCoreWidth", {"6", "2", "4"}},
    {"cg_oldRail", {"1", "0", "1"}},
    {"cg_drawTeamOverlay", {"1", "2", "0"}},
    {"cg_teamChatHeight", {"8", "4", "0"}},
    {"cg_lagometer", {"1", "2", "0"}},
    {"cg_enableOSPHUD", {"1", "1", "0"}},
};

// CPMA variables: the converter drops these lines and writes its own.
constexpr VarSample kCpmaSamples[] = {
    {"rate", {"25000", "30000", "8000"}},
    {"snaps", {"40", "30", "20"}},
    {"cl_timenudge", {"-20", "0", "-10"}},
    {"color", {"7", "12345", "d"}},
    {"m_accel", {"0", "0.1", "0"}},
};

// Engine and mod variables the converter only copies.
constexpr VarSample kOtherSamples[] = {
    {"sensitivity", {"3.5", "2.25", "4"}},
    {"com_maxfps", {"125", "250", "333"}},
    {"r_picmip", {"5", "3", "10"}},
    {"r_gamma", {"1.4", "1.2", "1"}},
    {"s_volume", {"0.3", "0.5", "0.15"}},
    {"name", {"^1frag^7lord", "UnnamedPlayer", "^3rail ^7god"}},
    {"cl_maxpackets", {"125", "100", "30"}},
    {"r_mode", {"-1", "6", "4"}},
    {"cg_fov", {"110", "100", "120"}},
    {"cg_zoomfov", {"22.5", "30", "40"}},
    {"r_customwidth", {"1920", "1280", "1600"}},
    {"in_mouse", {"-1", "1", "2"}},
    {"cg_forcemodel", {"1", "0", "1"}},
    {"cg_gibs", {"0", "0", "1"}},
    {"r_dynamiclight", {"0", "1", "0"}},
};

constexpr const char* kKeys[] = {
    "mouse1", "mouse2", "MOUSE3", "MWHEELUP", "MWHEELDOWN", "SPACE", "CTRL", "SHIFT",
    "TAB", "q", "e", "f", "r", "x", "c", "v", "1", "2", "3", "F1", "F2", "F11",
};

constexpr const char* kBindCommands[] = {
    "+attack",
    "+zoom",
    "weapon 7",
    "+moveup; +speed",
    "vstr rocketrail",
    "say_team \"^1quad^7 in ^3%l\"",
    "weapon 5; cg_fov 110; echo rocket",
    "say gg; wait 50; say ^2thanks for the game",
    "toggle cg_drawgun 0 1",
    "screenshotJPEG",
};

constexpr const char* kComments[] = {
    "// weapons",
    "//---------------- network ----------------",
    "// HUD settings, tuned for 1920x1080",
    "// binds",
    "//seta r_picmip \"3\"",
    "// last changed before the clan war",
};

constexpr const char* kOtherCommands[] = {
    "set rocketrail \"weapon 5; cg_railtrailtime 400\"",
    "vstr rocketrail",
    "exec teamplay.cfg",
    "unbindall",
    "echo config loaded",
    "Seta cg_drawfps 1",
};
// clang-format on

class LineMaker {
public:
    explicit LineMaker(uint32_t seed) : random_(seed) {}

    std::string Next() {
        const unsigned roll = Below(100);
        if (roll < 18) return Assignment(Pick(kOspSamples));
        if (roll < 23) return Assignment(Pick(kCpmaSamples));
        if (roll < 45) return Assignment(Pick(kOtherSamples));
        if (roll < 55) return MadeUpAssignment();
        if (roll < 75) return Bind();
        if (roll < 83) return Pick(kComments);
        if (roll < 90) return Below(4) == 0 ? "  \t" : "";
        return Pick(kOtherCommands);
    }

private:
    unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }

    template <typename T, size_t N>
    const T& Pick(const T (&list)[N]) {
        return list[Below(N)];
    }

    std::string Assignment(const VarSample& sample) {
        const char* value = sample.values[Below(3)];
        switch (Below(5)) {
            case 0: return std::string("set ") + sample.name + " " + value;
            case 1: return std::string("seta\t") + sample.name + "\t\"" + value + "\"";
            case 2: return std::string("seta ") + sample.name + " \"" + value + "\" // mine";
            default: return std::string("seta ") + sample.name + " \"" + value + "\"";
        }
    }

    std::string MadeUpAssignment() {
        static constexpr const char* kPrefixes[] = {"cg_", "ch_", "r_", "cl_", "s_", "ui_"};
        return std::string("seta ") + Pick(kPrefixes) + "option" + std::to_string(Below(500)) +
               " \"" + std::to_string(Below(100000)) + "\"";
    }

    std::string Bind() {
        const char* key = Pick(kKeys);
        const char* command = Pick(kBindCommands);
        if (std::strchr(command, ' ') == nullptr && Below(3) == 0) {
            return std::string("bind ") + key + " " + command;
        }
        return std::string("bind ") + key + " \"" + command + "\"";
    }

    std::mt19937 random_;
};

// A config of exactly `size` bytes, cut at a line end where it can be.
std::string MakeConfig(size_t size) {
    std::string text;
    text.reserve(size + 512);
    LineMaker lines(20240517u);
    while (text.size() < size) {
        text += lines.Next();
        text += '\n';
    }
    const size_t cut = text.rfind('\n', size - 1);
    text.resize(cut != std::string::npos && cut > 0 ? cut + 1 : size);
    while (text.size() < size) text += '\n';
    return text;
}

// ---------------------------------------------------------------------------
// A config as the game saves a player's settings: a comment, "unbindall", the
// key bindings in key order, then one "seta" line for every saved variable in
// alphabetical order, values quoted. Lines are mostly 20 to 60 bytes. Large
// sizes are many players' configs one after another.

// clang-format off
// Variables of the engine and the mods, the converter's own among them in a
// player's letter case; more are made from the prefixes and words below.
constexpr const char* kSavedVariables[] = {
    "cg_drawFPS", "cg_drawTimer", "ch_drawSpeed", "cf_statusbar", "cf_teamchat",
    "cf_teamoverlay", "cf_scores", "cf_fragmsg", "cf_vote", "cf_following", "cf_pickupstring",
    "cf_crosshairnames", "cf_teamcrosshairhealth", "ch_statusbarFormat", "ch_crosshairColor",
    "ch_crosshairNamesLeft", "ch_graphs", "ch_inverseTeamChat", "ch_teamCrosshairHealth",
    "ch_weaponSwitch", "ch_3waveFont", "cg_drawCrosshair", "cg_crosshairSize", "cg_enemyColors",
    "cg_altLightning", "cg_draw3dIcons", "cg_drawAmmoWarning", "cg_drawAttacker",
    "cg_drawIcons", "cg_drawPing", "cg_drawTeamOverlay", "cg_enableOSPHUD", "cg_lagometer",
    "cg_noProjectileTrail", "cg_oldRail", "cg_teamChatHeight", "cg_teamChatTime",
    "cl_mouseAccel", "color1", "color2", "model", "headmodel", "r_railSegmentLength",
    "r_railCoreWidth", "r_railWidth", "rate", "cl_timeNudge", "cl_packetdup", "snaps",
    "cl_maxpackets", "com_maxfps", "com_hunkMegs", "com_zoneMegs", "com_blood", "sensitivity",
    "m_pitch", "m_yaw", "m_filter", "in_mouse", "r_picmip", "r_gamma", "r_mode",
    "r_customwidth", "r_customheight", "r_fullscreen", "r_vertexLight", "r_dynamiclight",
    "r_flares", "r_fastsky", "r_subdivisions", "r_lodbias", "r_texturemode", "r_colorbits",
    "r_depthbits", "r_swapInterval", "r_overBrightBits", "r_mapOverBrightBits", "s_volume",
    "s_musicvolume", "s_khz", "s_doppler", "name", "handicap", "team_model", "cg_fov",
    "cg_zoomfov", "cg_gibs", "cg_drawGun", "cg_forcemodel", "cg_deferPlayers", "cg_marks",
    "cg_simpleItems", "cg_brassTime", "cg_shadows", "cg_draw2D", "cg_drawStatus",
    "cg_autoswitch", "cg_predictItems", "cg_runpitch", "cg_runroll", "cg_bobup", "cg_bobpitch",
    "cg_bobroll", "cg_viewsize", "cg_stereoSeparation", "ui_browserGameType", "ui_ffa_fraglimit",
    "ui_ctf_capturelimit", "sv_maxclients", "g_gametype", "g_motd", "fraglimit", "timelimit",
};

constexpr const char* kVariablePrefixes[] = {"cg_", "ch_", "cf_", "cl_", "ui_", "r_", "s_", "g_"};
constexpr const char* kVariableWords[] = {
    "Ammo", "Armor", "Health", "Score", "Team", "Chat", "Vote", "Rail", "Rocket", "Plasma",
    "Frag", "Spectate", "Follow", "Timer", "Clock", "Damage", "Hit", "Sound", "Mouse", "Net",
    "Draw", "Show", "Scale", "Alpha", "Color", "Size", "Time", "Style", "Mode", "Width",
};

constexpr const char* kSavedValues[] = {
    "0", "1", "1", "0", "2", "3", "4", "10", "16", "25", "100", "125", "0.5", "1.5", "2.25",
    "-1", "8x8", "12x16", "16x16", "sarge/default", "visor/gorre", "^1Frag^7Lord", "white",
    "25000", "bind mouse2 vstr rail2; say_team ^3rail", "GL_LINEAR_MIPMAP_NEAREST", "77777",
};

constexpr const char* kBoundKeys[] = {
    "TAB", "ENTER", "ESCAPE", "SPACE", "BACKSPACE", "'", ",", "-", ".", "/", "0", "1", "2", "3",
    "4", "5", "6", "7", "8", "9", ";", "=", "[", "\\", "]", "`", "a", "b", "c", "d", "e", "f", "g",
    "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y",
    "z", "UPARROW", "DOWNARROW", "LEFTARROW", "RIGHTARROW", "ALT", "CTRL", "SHIFT", "F1", "F2",
    "F3", "F4", "F5", "F10", "F11", "F12", "KP_ENTER", "MOUSE1", "MOUSE2", "MOUSE3", "MOUSE4",
    "MOUSE5", "MWHEELDOWN", "MWHEELUP",
};
// clang-format on

class PlayerConfigMaker {
public:
    explicit PlayerConfigMaker(uint32_t seed) : random_(seed) {
        for (const char* name : kSavedVariables) names_.emplace_back(name);
        for (const char* prefix : kVariablePrefixes) {
            for (const char* word : kVariableWords) {
                names_.push_back(std::string(prefix) + "draw" + word);
                names_.push_back(std::string(prefix) + word + "Time");
            }
        }
        auto lower = [](std::string text) {
            for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        std::sort(names_.begin(), names_.end(),
                  [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    }

    // One player's config, each line ended by lineEnd.
    std::string Next(const char* lineEnd) {
        std::string text = std::string("// saved by the game") + lineEnd + "unbindall" + lineEnd;
        for (const char* key : kBoundKeys) {
            if (Below(5) == 0) continue;
            text += std::string("bind ") + key + " \"" +
                    kBindCommands[Below(std::size(kBindCommands))] + "\"" + lineEnd;
        }
        for (const std::string& name : names_) {
            if (Below(10) == 0) continue;
            text += "seta " + name + " \"" + kSavedValues[Below(std::size(kSavedValues))] + "\"" +
                    lineEnd;
        }
        return text;
    }

private:
    size_t Below(size_t n) { return random_() % n; }

    std::mt19937 random_;
    std::vector<std::string> names_;
};

enum class ConfigKind { Mixed, Player, PlayerCrLf };

// A config of exactly `size` bytes of the given kind, cut at a line end
// where it can be.
std::string MakeConfig(size_t size, ConfigKind kind) {
    if (kind == ConfigKind::Mixed) return MakeConfig(size);
    const char* lineEnd = kind == ConfigKind::PlayerCrLf ? "\r\n" : "\n";
    std::string text;
    text.reserve(size + (32 << 10));
    PlayerConfigMaker players(20240518u);
    while (text.size() < size) text += players.Next(lineEnd);
    const size_t cut = text.rfind('\n', size - 1);
    text.resize(cut != std::string::npos && cut > 0 ? cut + 1 : size);
    while (text.size() < size) text += '\n';
    return text;
}

using scratch::WriteFile;

// ---------------------------------------------------------------------------
// Inputs shared by the cases: one scratch directory, each config made once.

class Scratch {
public:
    static Scratch& Get() {
        static Scratch scratch;
        return scratch;
    }

    const fs::path& dir() const { return dir_.path(); }

    const std::string& Text(size_t size, ConfigKind kind = ConfigKind::Mixed) {
        auto found = texts_.find({size, kind});
        if (found == texts_.end())
            found = texts_.emplace(std::make_pair(size, kind), MakeConfig(size, kind)).first;
        return found->second;
    }

    // The config of `size` bytes as a file; an empty path when it cannot be written.
    fs::path Source(size_t size, ConfigKind kind = ConfigKind::Mixed) {
        const fs::path path = dir_.path() / ("source" + std::to_string(size) + "-" +
                                             std::to_string(static_cast<int>(kind)) + ".cfg");
        if (!fs::exists(path) && !WriteFile(path, Text(size, kind))) return {};
        return path;
    }

private:
    Scratch() = default;

    scratch::ScratchDir dir_{"vantorix-bench"};
    std::map<std::pair<size_t, ConfigKind>, std::string> texts_;
};

// A converter whose tables hold what the 16 KB config assigns.
// It is loaded by a conversion, which reads the config as every conversion does.
std::unique_ptr<CKonwerter> LoadedConverter() {
    auto converter = std::make_unique<CKonwerter>();
    Scratch& scratch = Scratch::Get();
    converter->SetPaths(scratch.Source(16 << 10).string(),
                        (scratch.dir() / "loaded" / "bench.cfg").string());
    std::error_code ec;
    fs::create_directories(scratch.dir() / "loaded", ec);
    converter->Parsuj();
    return converter;
}

// ---------------------------------------------------------------------------
// Whole conversions.

// User or system CPU time used so far.
double CpuSeconds(int who, bool user) {
    rusage usage{};
    getrusage(who, &usage);
    const timeval& t = user ? usage.ru_utime : usage.ru_stime;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Converts the source again and again, each case into a directory of its
// own, so that no case pays for deleting the large files of another.
void RunConversions(benchmark::State& state, const fs::path& source, size_t bytes,
                    bool withAccount = false) {
    Scratch& scratch = Scratch::Get();
    if (scratch.dir().empty() || source.empty()) {
        state.SkipWithError("cannot write the source config");
        return;
    }
    const fs::path out = scratch.dir() / ("out-" + source.stem().string());
    std::error_code ec;
    fs::create_directory(out, ec);
    auto converter = std::make_unique<CKonwerter>();
    converter->sourcePath = source.string();
    converter->targetPath = (out / "converted.cfg").string();
    converter->targetName = "converted";
    ConversionAccount account;
    ConversionAccount* const accountIfAsked = withAccount ? &account : nullptr;
    const double userBefore = CpuSeconds(RUSAGE_SELF, true);
    const double systemBefore = CpuSeconds(RUSAGE_SELF, false);
    for (auto _ : state) {
        converter->Parsuj(ConversionOptions(), accountIfAsked);
        if (!converter->result.Converted()) {
            state.SkipWithError(converter->result.error.c_str());
            break;
        }
    }
    // How the CPU time splits between the program and the kernel's file work.
    const double iterations = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["user_us"] = (CpuSeconds(RUSAGE_SELF, true) - userBefore) * 1e6 / iterations;
    state.counters["system_us"] =
        (CpuSeconds(RUSAGE_SELF, false) - systemBefore) * 1e6 / iterations;
    fs::remove_all(out, ec);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// One Parsuj: read the source, copy it, lay out and write the HUD, write the config.
void BM_Convert(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    RunConversions(state, Scratch::Get().Source(size), size);
}
BENCHMARK(BM_Convert)
    ->Arg(1 << 10)
    ->Arg(16 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Arg(20 << 20)
    ->Arg(100 << 20)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The same on configs as the game saves them: bindings, then long runs of
// "seta" lines, which every one is looked at.
void BM_ConvertPlayer(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    RunConversions(state, Scratch::Get().Source(size, ConfigKind::Player), size);
}
BENCHMARK(BM_ConvertPlayer)
    ->Arg(16 << 10)
    ->Arg(1 << 20)
    ->Arg(20 << 20)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Saved on Windows: every line ends in CR LF, which the copy turns into LF.
void BM_ConvertPlayerCrLf(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    RunConversions(state, Scratch::Get().Source(size, ConfigKind::PlayerCrLf), size);
}
BENCHMARK(BM_ConvertPlayerCrLf)->Arg(20 << 20)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A conversion that also keeps its account (what --explain and --json show).
void BM_ConvertWithAccount(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    RunConversions(state, Scratch::Get().Source(size, ConfigKind::Player), size, true);
}
BENCHMARK(BM_ConvertWithAccount)
    ->Arg(16 << 10)
    ->Arg(20 << 20)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The same steps without a disk (ConvertInMemory): the source's bytes in
// memory, the outputs collected as strings. Against BM_ConvertPlayer, what
// the files cost.
void BM_ConvertInMemory(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    const std::string& text = Scratch::Get().Text(size, ConfigKind::Player);
    auto converter = std::make_unique<CKonwerter>();
    converter->SetPaths("player.cfg", "converted.cfg");
    ConvertedFiles files;
    for (auto _ : state) {
        converter->ConvertInMemory(text, files);
        if (!converter->result.Converted()) {
            state.SkipWithError(converter->result.error.c_str());
            break;
        }
        benchmark::DoNotOptimize(files.configParts.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_ConvertInMemory)
    ->Arg(16 << 10)
    ->Arg(1 << 20)
    ->Arg(20 << 20)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// What every conversion costs whatever its size: the files, the layout pass,
// the HUD file and the CPMA section. A conversion less this is the reading.
void BM_ConvertEmptySource(benchmark::State& state) {
    Scratch& scratch = Scratch::Get();
    const fs::path source = scratch.dir() / "empty.cfg";
    if (!fs::exists(source)) WriteFile(source, "");
    RunConversions(state, source, 0);
}
BENCHMARK(BM_ConvertEmptySource)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---------------------------------------------------------------------------
// The steps.

// Zamieniarka: the OSP values into the CPMA ones.
void BM_Zamieniarka(benchmark::State& state) {
    auto converter = LoadedConverter();
    for (auto _ : state) {
        converter->Zamieniarka();
        benchmark::DoNotOptimize(converter->cpmaVars);
    }
}
BENCHMARK(BM_Zamieniarka);

// ConfigSection: the fixed values, the translation and the formatted CPMA section.
void BM_ConfigSection(benchmark::State& state) {
    auto converter = LoadedConverter();
    for (auto _ : state) {
        SetSectionValues(converter->ospVars, converter->cpmaVars);
        std::string section = ConfigSection(converter->cpmaVars);
        benchmark::DoNotOptimize(section);
    }
}
BENCHMARK(BM_ConfigSection);

// Putting the 72 HUD records back to their defaults, as every ToHUD case must
// first; subtract it from BM_ToHUD.
void BM_ResetHudElements(benchmark::State& state) {
    auto converter = LoadedConverter();
    const std::vector<CHUD> defaults(std::begin(converter->hudElements),
                                     std::end(converter->hudElements));
    for (auto _ : state) {
        std::copy(defaults.begin(), defaults.end(), converter->hudElements);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ResetHudElements);

// ToHUD: the layout pass, each time from the default records.
void BM_ToHUD(benchmark::State& state) {
    auto converter = LoadedConverter();
    const std::vector<CHUD> defaults(std::begin(converter->hudElements),
                                     std::end(converter->hudElements));
    for (auto _ : state) {
        std::copy(defaults.begin(), defaults.end(), converter->hudElements);
        converter->ToHUD();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ToHUD);

// HudFileText: the 72 blocks of the HUD file, from laid-out records.
void BM_HudFileText(benchmark::State& state) {
    auto converter = LoadedConverter();
    converter->ToHUD();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = HudFileText(converter->hudElements);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_HudFileText);

// CheckHud: the HUD drawn in both kinds of game and its overlaps found, as
// every conversion does once it has written the HUD.
void BM_CheckHud(benchmark::State& state) {
    auto converter = LoadedConverter();
    for (auto _ : state) {
        std::vector<HudOverlap> overlaps = CheckHud(converter->hudElements);
        benchmark::DoNotOptimize(overlaps);
    }
}
BENCHMARK(BM_CheckHud);

int WriteConfigAndExit(const char* bytes, const char* path, const char* kindName) {
    char* end = nullptr;
    const unsigned long long size = std::strtoull(bytes, &end, 10);
    if (end == bytes || *end != '\0' || size == 0) {
        std::fprintf(stderr, "vantorix_bench: bad size '%s'\n", bytes);
        return 2;
    }
    ConfigKind kind = ConfigKind::Mixed;
    if (std::strcmp(kindName, "player") == 0) {
        kind = ConfigKind::Player;
    } else if (std::strcmp(kindName, "player-crlf") == 0) {
        kind = ConfigKind::PlayerCrLf;
    } else if (std::strcmp(kindName, "mixed") != 0) {
        std::fprintf(stderr, "vantorix_bench: unknown kind of config '%s'\n", kindName);
        return 2;
    }
    if (!WriteFile(path, MakeConfig(static_cast<size_t>(size), kind))) {
        std::fprintf(stderr, "vantorix_bench: cannot write '%s'\n", path);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--write-config") == 0) {
        return WriteConfigAndExit(argv[2], argv[3], argc == 5 ? argv[4] : "mixed");
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
