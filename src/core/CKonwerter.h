// The converter: the three fixed tables and every step of one OSP to CPMA
// conversion. The state, the named steps and the value parsers are defined in
// CKonwerter.cpp, the driver and its steps in conversion.cpp; each step hands
// the work to the config (config/), the HUD (hud/) and the file layer (files/).
#pragma once

#include <bitset>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "options.h"
#include "result.h"
#include "tables/klasy.h"
#include "tables/tables.h"

class AtomicFile;
class FileReader;
class OutputFile;
class SourceReader;
class WrittenRecord;
struct ConfigLine;
struct ConversionAccount;
class ConversionOutput;
struct ConfigPart;
struct PartNames;

// The files a conversion without a disk writes, each as it would be on disk.
struct ConvertedFiles {
    // The destination config, or its parts in the order they run.
    std::vector<std::string> configParts;
    std::string hud;  // the HUD file
};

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

    // What the last conversion did: its status, the files it wrote and,
    // after a failure, the message naming the file concerned.
    ConversionResult result;
    // What the next conversion is given: a front end sets them from its own
    // settings before Parsuj, and the result reports them.
    ConversionOptions options;
    // Where Parsuj keeps an account of the conversion (account.h), when a
    // front end asks for one; null for a plain conversion.
    ConversionAccount* account = nullptr;

    // Resets the three tables to their defaults; paths and names are kept.
    void Init();
    // Sets sourcePath, targetPath and targetName for a source and an optional
    // destination (see NamesFor).
    void SetPaths(const std::string& source, const std::string& destination = "");
    // Reads a "WxH" size; anything malformed gives 16 x 16.
    ROZMIAR GetRozmiar(std::string text) const;
    // Splits "model/skin" into model and skin.
    std::pair<std::string, std::string> GetModel(std::string text) const;

    // Runs one conversion from sourcePath into targetPath and the HUD file.
    // Either both files are replaced with complete new versions or neither
    // is touched; result says which, and why.
    void Parsuj();
    // Runs the steps of Parsuj on `source`, the bytes of a source config,
    // without a disk: nothing is read or written, the outputs are collected
    // in `files` (only when it succeeds) and result says what happened. The
    // paths only name the files, as in the messages and the exec lines.
    void ConvertInMemory(std::string_view source, ConvertedFiles& files);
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
    // config, through the same WriteHudFile as a conversion.
    void ZapiszHUD();

    // Sets the CPMA values the section writes: the fixed values over whatever
    // the source assigned, then the translated ones (Zamieniarka).
    void SetSectionValues();
    // The CPMA section of the destination config for the current CPMA values
    // ("\n" line ends).
    std::string ConfigSection() const;
    // The whole HUD file text for the current records ("\n" line ends).
    std::string HudFileText() const;
    // Where the HUD file for the current targetPath and targetName goes.
    std::string HudFilePath() const;

private:
    // The disk and memory outputs of the driver write the HUD file and record
    // failures as the steps below do.
    friend class DiskOutput;
    friend class MemoryOutput;

    // The steps of a conversion. Each says whether it succeeded and, when
    // not, records a message naming the file in result (Fail). The reading
    // and writing steps work on any SourceReader and OutputFile, so that
    // they run on files (Parsuj) or in memory (ConvertInMemory) alike.

    // The conversion itself, from the checks of the names to putting every
    // file in place through `output`, the disk or memory; Parsuj and
    // ConvertInMemory open and close the account around it.
    void Convert(ConversionOutput& output);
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
    // config and stores the assignments of known variables.
    bool CopySource(SourceReader& source, OutputFile& target);
    // After the reading: the CPMA values the source left go into the
    // account, and the HUD is laid out.
    void LayOut();
    // Writes the HUD file for the current records into a temporary file of
    // the "hud" directory, ready to be put in place.
    bool WriteHudFile(AtomicFile& hud);
    // Appends the CPMA section and completes the destination config.
    bool FinishConfig(OutputFile& config);
    // Puts a completed output file in place.
    bool CommitFile(AtomicFile& file);
    // The parts of the completed destination config when it is too large
    // for one exec, their lines pointing into `whole`, the config read back;
    // none when it is written as one file, or is too large to split (the
    // result then says so).
    bool PlanConfigParts(OutputFile& config, std::string& whole, std::vector<ConfigPart>& plan);
    // The names the parts of the destination config are written under.
    PartNames NamesOfParts() const;
    // Records a conversion that wrote its files.
    void Succeed();
    // Records a failure: the conversion's status and its message.
    void Fail(std::string message);

    // Stores the assignment of a known variable on a source line, as the
    // grammar read it, and notes it in the account; true when the line is
    // copied, false when it is taken over (it assigns a CPMA variable).
    bool StoreLine(const ConfigLine& read, std::string_view line, std::uint64_t number);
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
