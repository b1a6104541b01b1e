// The converter: the three fixed tables and every step of one OSP to CPMA
// conversion. The state, the named steps and the value parsers are defined in
// CKonwerter.cpp, the driver and its steps in conversion.cpp; each step hands
// the work to the config (config/), the HUD file (hud/), the HUD's overlaps
// (hud_picture/) and the file layer (files/), through the disk or memory
// outputs of conversion_output.h.
//
// The steps, each under one name, and the function that does its work:
//   Init          resets the three tables to their defaults (tables/tables.h)
//   Parsuj        one conversion on the disk: RunSteps through a DiskOutput
//   ConvertInMemory  the same steps without a disk: RunSteps through a MemoryOutput
//   Rozloz        splits one source line into kind, name and value (ReadConfigLine)
//   LowCase       lower-cases A to Z, as every name comparison does
//   Zapisywarka   stores an assigned value into its table (StoreValue)
//   Zamieniarka   translates the OSP values into CPMA values (TranslateValues)
//   ZapiszConfig  appends the CPMA section to the config on disk (FinishConfig:
//                 SetSectionValues, then ConfigSection)
//   ToHUD         lays out the HUD records from the OSP values (LayOutHud)
//   DrawTeamOverlay, DrawTeamChat  the team overlay's and chat's part of
//                 ToHUD alone (PlaceTeamOverlay, PlaceTeamChat)
//   HUD2String    one block of the HUD file (HudBlock); the whole file is HudFileText
//   ZapiszHUD     writes the HUD file into "hud" beside the destination
//                 (PrepareHudFile, then the rename into place)
//   GetRozmiar, GetModel  read a "WxH" size and a "model/skin" (ReadSize, SplitModel)
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "options.h"
#include "result.h"
#include "tables/klasy.h"
#include "tables/tables.h"

class AtomicFile;
class OutputFile;
class SourceReader;
struct ConfigLine;
struct ConvertedFiles;
struct ConversionAccount;
class ConversionOutput;
struct ConfigPart;
struct OutputPaths;
struct PartNames;

class CKonwerter {
public:
    CKonwerter();
    ~CKonwerter();
    CKonwerter(const CKonwerter&) = delete;
    CKonwerter& operator=(const CKonwerter&) = delete;

    std::string sourcePath;   // source (OSP) config, UTF-8
    std::string targetPath;   // destination (CPMA) config, UTF-8
    std::string targetName;   // base name of the HUD file and of ch_file
    std::string hudFileName;  // name of the HUD file last written
    std::string hudText;      // text of the HUD file last written, "\n" line ends
    CCommand ospVars[kOspVarCount];
    CHUD hudElements[kHudElementCount];
    CCommand cpmaVars[kCpmaVarCount];

    // What the last conversion did: its status, the files it wrote, the
    // options it was given and, after a failure, the message naming the file
    // concerned.
    ConversionResult result;

    // Resets the three tables to their defaults; paths and names are kept.
    void Init();
    // Sets sourcePath, targetPath and targetName for a source and an optional
    // destination (see NamesFor).
    void SetPaths(const std::string& source, const std::string& destination = "");
    // Reads a "WxH" size; anything malformed gives 16 x 16.
    ROZMIAR GetRozmiar(std::string text) const;
    // Splits "model/skin" into model and skin.
    std::pair<std::string, std::string> GetModel(std::string text) const;

    // Runs one conversion from sourcePath into targetPath and the HUD file,
    // with the choices of `options`. Either both files are replaced with
    // complete new versions or neither is touched; result says which, and
    // why. With an `account` (account.h), it is filled in as the conversion
    // goes; it is left alone otherwise.
    void Parsuj(const ConversionOptions& options = ConversionOptions(),
                ConversionAccount* account = nullptr);
    // Runs the steps of Parsuj on `source`, the bytes of a source config,
    // without a disk: nothing is read or written, the outputs are collected
    // in `files` (only when it succeeds) and result says what happened. The
    // paths only name the files, as in the messages and the exec lines.
    void ConvertInMemory(std::string_view source, ConvertedFiles& files,
                         const ConversionOptions& options = ConversionOptions(),
                         ConversionAccount* account = nullptr);
    // Splits one source line into its kind, name and value as ReadConfigLine
    // reads it, a binding's value being its command with its quotes taken
    // out (an inner one becomes a blank); the form tests, the fuzzer and the
    // benchmarks call.
    CCommand Rozloz(std::string line) const;
    // Lower-cases A to Z; stops at a NUL.
    std::string LowCase(std::string text) const;
    // Translates the stored OSP values into the CPMA values; the OSP values
    // are left as they are.
    void Zamieniarka();
    // Stores the value of an assignment to a variable of either table; the
    // conversion stores through the same StoreValue.
    void Zapisywarka(CCommand command);
    // Appends the CPMA section to the destination config as it stands on
    // disk, replacing the file once the new text is complete. A conversion
    // writes the section through the same FinishConfig.
    void ZapiszConfig();

    // HUD layout pass: fills hudElements from the stored OSP values, and
    // ch_file and ch_drawweaponselect of cpmaVars.
    void ToHUD();
    // The OSP variables the last ToHUD read: the settings the HUD was built from.
    const std::bitset<kOspVarCount>& HudSettingsRead() const { return hudSettingsRead_; }
    // The layout pass places the team overlay and chat with the same code;
    // these two run it alone, for tests.
    // Team1 to Team8 in overlay mode 1 (top right), 2 (bottom right) or 3
    // (bottom left), modes 2 and 3 standing offset above the bottom edge.
    void DrawTeamOverlay(ROZMIAR size, int offset, int mode);
    // The first cg_teamchatheight chat lines, rising from offset above the bottom edge.
    void DrawTeamChat(ROZMIAR size, int lineWidth, int offset, bool inverse);
    // One HUD file block for a record, compared against the template.
    std::string HUD2String(CHUD record) const;
    // Writes the HUD file into the "hud" directory beside the destination
    // config, through the same PrepareHudFile as a conversion.
    void ZapiszHUD();

    // Where the HUD file for the current targetPath and targetName goes.
    std::string HudFilePath() const;

private:
    // The steps of a conversion. Each says whether it succeeded and, when
    // not, records a message naming the file in result (Fail). The reading
    // and writing steps work on any SourceReader and OutputFile, so that
    // they run on files (Parsuj) or in memory (ConvertInMemory) alike.

    // The conversion itself, from the checks of the names to putting every
    // file in place through `output`, the disk or memory, noting what it
    // does in `account` where there is one.
    void RunSteps(ConversionOutput& output, const ConversionOptions& options,
                  ConversionAccount* account);
    // The paths an output reads and writes, for the current names.
    OutputPaths PathsOfOutputs() const;
    // Refuses a destination whose names the game would cut, and notes a
    // remark about names it may not find on every system.
    bool CheckNames();
    // Refuses a source whose first bytes show it is no config (a NUL byte,
    // or mostly not text), and notes a remark about an empty one.
    bool CheckSource(std::string_view sample);
    // Refuses the source as no game config, saying why.
    void FailNotAConfig(const std::string& why);
    // Refuses the source for the NUL byte at byte `at`, from 1, of it.
    void FailNulByte(std::uint64_t at);
    // Copies the source lines that are not taken over into the destination
    // config and stores the assignments of known variables, noting them in
    // `account` where there is one.
    bool CopySource(SourceReader& source, OutputFile& target, ConversionAccount* account);
    // The HUD file's name and text for the current records, kept in
    // hudFileName and hudText.
    void NameHudFile();
    // Appends the CPMA section and completes the destination config.
    bool FinishConfig(OutputFile& config);
    // Puts a completed output file in place.
    bool CommitFile(AtomicFile& file);
    // The parts of the completed destination config when it is too large
    // for one exec, their lines pointing into `whole`, the config read back;
    // none when it is written as one file, or is too large to split (the
    // result then says so).
    bool PlanConfigParts(OutputFile& config, std::uintmax_t execLimit, std::string& whole,
                         std::vector<ConfigPart>& plan);
    // The names the parts of the destination config are written under.
    PartNames NamesOfParts() const;
    // Records a conversion that wrote its files.
    void Succeed();
    // Fills in the section and the HUD's settings of `account` from the
    // tables, once a conversion has written its files.
    void CloseAccount(ConversionAccount& account) const;
    // Records a failure: the conversion's status and its message.
    void Fail(std::string message);

    // Stores the assignment of a known variable on a source line, as the
    // grammar read it, and notes it in `account` where there is one; true
    // when the line is copied, false when it is taken over (it assigns a
    // CPMA variable).
    bool StoreLine(const ConfigLine& read, std::string_view line, std::uint64_t number,
                   ConversionAccount* account);
    // Stores a value into the slot of ospVars or cpmaVars a name stands at.
    void StoreValue(VariableSlots slots, std::string_view value);

    // The OSP variables the last ToHUD read.
    std::bitset<kOspVarCount> hudSettingsRead_;
    // HudFilePath for the destination and name it was last made from.
    mutable std::pair<std::string, std::string> hudPathOf_;
    mutable std::string hudPath_;
};

// The one converter of a program run, used by both front ends.
extern CKonwerter Konwerter;
