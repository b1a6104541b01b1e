/*
 * Tests the undo of the last conversion in a folder. Each test builds a Folder, which writes a
 * source and converts it into out.cfg, then calls UndoLastChange and compares Snapshot of the
 * folder before and after. Snapshot leaves out the record, the undo store, the kept copies and the
 * source, so only what the player sees is compared. Table rows check that an undo gives the
 * earlier state back byte for byte and that a second undo restores the change, and that a refused
 * undo leaves the folder untouched and says why. The last two tests check the content hash and the
 * change-record lines on their own.
 */
#include "undo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CKonwerter.h"
#include "files/kept_copies.h"
#include "files/last_change.h"
#include "test_util.h"

namespace {

using testing_util::ReadFile;
using testing_util::TempDir;
using testing_util::WriteFile;
namespace fs = std::filesystem;

// A source large enough to be written as parts with an exec limit of 2048.
std::string BigSource() {
    // Two real settings come first, then 80 lines of about 76 bytes each, so the text runs to
    // roughly 6000 bytes and a 2048 limit must split it into several parts.
    std::string text = "seta cg_drawfps \"1\"\nseta cg_crosshairsize \"24\"\n";
    for (int i = 0; i < 80; ++i) {
        text += "seta vx_pad" + std::to_string(i) + " \"" + std::string(60, 'x') + "\"\n";
    }
    return text;
}

// What a folder holds as the player sees it: every file by its name in the
// folder with its bytes, and every folder (with a "/" after its name). The
// record, the undo store, the kept copies and the source the conversions
// read are left out.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // The loop uses an explicit iterator rather than a range-for so that disable_recursion_pending
    // can be called on it.
    for (auto it = fs::recursive_directory_iterator(folder);
         it != fs::recursive_directory_iterator(); ++it) {
        // lexically_relative with generic_string gives names such as "hud/out_hud.cfg" with "/" on
        // every platform, so snapshots compare the same way everywhere.
        const std::string name = it->path().lexically_relative(folder).generic_string();
        if (name == std::string(kWrittenRecordName) || name == std::string(kUndoStoreName)) {
            // Skipping the entry alone would still let the iterator descend into that directory,
            // and its contents would land in the snapshot.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (name == "osp.cfg") continue;
        // Kept copies end in ".bak". The size check means a name that is exactly ".bak" is still
        // listed.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".bak") == 0) continue;
        if (it->is_directory()) {
            // A folder gets its own "name/" entry with empty bytes, so making or removing an empty
            // folder still changes the snapshot.
            files[name + "/"] = "";
        } else {
            files[name] = ReadFile(it->path().string());
        }
    }
    return files;
}

// Lists each entry with only its byte count, for readable failure messages.
std::string Describe(const std::map<std::string, std::string>& files) {
    std::string text;
    for (const auto& [name, bytes] : files)
        text += name + " (" + std::to_string(bytes.size()) + ") ";
    return text;
}

// The kept copies of a file beside it.
std::vector<fs::path> CopiesOf(const fs::path& file) {
    std::vector<fs::path> copies;
    // Only the file's own folder is searched, not its subfolders.
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        // rfind(prefix, 0) == 0 is a prefix test. For out.cfg it matches names such as
        // "out.cfg.1.bak".
        if (name.rfind(file.filename().string() + ".", 0) == 0 &&
            entry.path().extension() == ".bak") {
            copies.push_back(entry.path());
        }
    }
    return copies;
}

// A folder with a source, and conversions of it into out.cfg.
struct Folder {
    TempDir dir;
    CKonwerter k;
    fs::path out() const { return dir.path() / "out.cfg"; }
    fs::path hud() const { return dir.path() / "hud" / "out_hud.cfg"; }
    void Convert(const std::string& source, std::uintmax_t execLimit = kExecBufferSize,
                 bool keepCopies = true) {
        // Each call rewrites the source first, so a later Convert with other text changes what the
        // conversion reads.
        WriteFile(dir / "osp.cfg", source);
        k.SetPaths(dir / "osp.cfg", dir / "out.cfg");
        ConversionOptions options;
        options.execLimit = execLimit;
        options.keepCopies = keepCopies;
        // A failing ASSERT_TRUE here returns only from Convert. gtest records the failure, but the
        // calling test keeps running.
        k.Parsuj(options);
        ASSERT_TRUE(k.result.Converted()) << k.result.error;
    }
    // Every undo here names out.cfg as the destination.
    UndoResult Undo() const { return UndoLastChange(dir / "out.cfg"); }
};

// A change, and the state before it that an undo must give back byte for
// byte; an undo of that undo gives back the state after the change.
struct ChangeCase {
    const char* name;
    std::function<void(Folder&)> before;  // the folder as the player has it
    std::function<void(Folder&)> change;
};

TEST(UndoTest, PutsBackEveryFileAndUndoingTheUndoPutsTheChangeBack) {
    const ChangeCase cases[] = {
        {"a first conversion: only added files, and the hud folder", [](Folder&) {},
         [](Folder& f) { f.Convert("seta cg_drawfps 1\n"); }},
        {"a conversion over the player's edits of an earlier one",
         [](Folder& f) {
             f.Convert("seta cg_drawfps 1\n");
             // The player's own line ends in CRLF and the HUD file is replaced by text that is no
             // block, so the undo must return these exact bytes.
             WriteFile(f.out().string(), ReadFile(f.out().string()) + "seta my_own \"1\"\r\n");
             WriteFile(f.hud().string(), "# my own HUD\n\tnot a block\n");
         },
         [](Folder& f) { f.Convert("seta cg_drawfps 0\n"); }},
        {"a config as parts, then as one file: every old part",
         [](Folder& f) { f.Convert(BigSource(), 2048); },
         [](Folder& f) { f.Convert(BigSource(), 0); }},
        {"the program's own files replaced by another source",
         [](Folder& f) { f.Convert("seta cg_drawfps 1\n"); },
         [](Folder& f) { f.Convert(BigSource(), 2048); }},
        {"a conversion repeated onto its own files: the change before it",
         [](Folder& f) { f.Convert("seta cg_drawfps 1\n"); },
         [](Folder& f) {
             // The second conversion writes the same bytes as the first, yet one undo must return
             // to the cg_drawfps 1 state. The repeat therefore must not become a change of its own
             // to undo.
             f.Convert("seta cg_drawfps 0\n");
             f.Convert("seta cg_drawfps 0\n");
         }},
        {"a hud folder of the player's own, left where it was",
         [](Folder& f) {
             // The folder exists before the conversion. The undo must remove only what the
             // conversion added and leave the folder and other_hud.cfg.
             fs::create_directories(f.dir.path() / "hud");
             WriteFile(f.dir / "hud/other_hud.cfg", "# another HUD\n");
         },
         [](Folder& f) { f.Convert("seta cg_drawfps 1\n"); }},
    };
    // Each row gets a fresh Folder, so no record or copy carries over from an earlier row.
    for (const ChangeCase& row : cases) {
        SCOPED_TRACE(row.name);
        Folder f;
        row.before(f);
        const auto before = Snapshot(f.dir.path());
        row.change(f);
        const auto after = Snapshot(f.dir.path());
        // If the change altered nothing visible, the undo checks below would pass without testing
        // anything.
        ASSERT_NE(before, after);

        // Trace of the rounds. Round 0 undoes the change (undidUndo false), then undoes that undo
        // (true). Round 1 undoes that redo, which was itself an undo, so undidUndo is true from
        // then on.
        for (int round = 0; round < 2; ++round) {
            const UndoResult undo = f.Undo();
            ASSERT_EQ(undo.status, UndoStatus::kUndone) << undo.error;
            EXPECT_EQ(undo.undidUndo, round > 0);
            EXPECT_EQ(Snapshot(f.dir.path()), before)
                << "round " << round << ": " << Describe(Snapshot(f.dir.path())) << " / expected "
                << Describe(before);
            const UndoResult redo = f.Undo();
            ASSERT_EQ(redo.status, UndoStatus::kUndone) << redo.error;
            EXPECT_TRUE(redo.undidUndo);
            EXPECT_EQ(Snapshot(f.dir.path()), after) << "round " << round;
        }
        // No temporary file is left, and the undo store holds only what the
        // last change needs.
        for (const auto& entry : fs::recursive_directory_iterator(f.dir.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name[0] != '.' || name == std::string(kWrittenRecordName) ||
                        name == std::string(kUndoStoreName))
                << entry.path();
        }
    }
}

TEST(UndoTest, AFileEditedSinceTheChangeIsKeptAsACopyFirst) {
    Folder f;
    f.Convert("seta cg_drawfps 1\n");
    // The converted bytes plus one line of the player's, written after the conversion so the
    // record no longer matches the file.
    const std::string edited = ReadFile(f.out().string()) + "seta mine \"2\"\n";
    WriteFile(f.out().string(), edited);

    const UndoResult undo = f.Undo();
    ASSERT_EQ(undo.status, UndoStatus::kUndone) << undo.error;
    // Nothing was there before the first conversion, so undoing it removes out.cfg. The edit
    // survives only as the copy.
    EXPECT_FALSE(fs::exists(f.out()));
    const std::vector<fs::path> copies = CopiesOf(f.out());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0].string()), edited);
    // The report must name the copy's exact file name.
    const std::string report = PlainText(MakeUndoReport(undo, true));
    EXPECT_NE(report.find("Your edit of out.cfg since the last change is kept beside it as " +
                          copies[0].filename().string()),
              std::string::npos)
        << report;

    // The undo undone: the edit is back, byte for byte.
    ASSERT_TRUE(f.Undo().Undone());
    // Undoing the undo brings back the file as it stood when the first undo ran, with the edit
    // included.
    EXPECT_EQ(ReadFile(f.out().string()), edited);
}

// A file the player has already put back by hand is left as it is and not
// named among the files the undo put back.
TEST(UndoTest, AFileAlreadyAsBeforeTheChangeIsLeftOut) {
    Folder f;
    f.Convert("seta cg_drawfps 1\n");
    const std::string hudBefore = ReadFile(f.hud().string());
    const std::string configBefore = ReadFile(f.out().string());
    f.Convert("seta cg_drawfps 0\n");
    // Guards the premise: if the second conversion left the HUD file alone, writing hudBefore back
    // would test nothing.
    ASSERT_NE(ReadFile(f.hud().string()), hudBefore);
    WriteFile(f.hud().string(), hudBefore);

    const UndoResult undo = f.Undo();
    ASSERT_EQ(undo.status, UndoStatus::kUndone) << undo.error;
    // Only out.cfg is listed. The HUD file already matches its earlier bytes, so it is neither
    // written nor copied.
    ASSERT_EQ(undo.files.size(), 1u);
    EXPECT_EQ(undo.files[0].file, f.out().string());
    EXPECT_EQ(ReadFile(f.out().string()), configBefore);
    EXPECT_EQ(ReadFile(f.hud().string()), hudBefore);
    EXPECT_TRUE(CopiesOf(f.hud()).empty());
}

// A change whose undo is refused: the folder is left exactly as it was.
struct RefusedCase {
    const char* name;
    // Runs after the shared setup below, just before the undo is tried.
    std::function<void(Folder&)> prepare;  // after a conversion over an edited config
    UndoStatus status;
    const char* message;  // a part of the message; "COPY" stands for the kept copy
};

TEST(UndoTest, RefusedUndoChangesNothingAndSaysWhy) {
    const RefusedCase cases[] = {
        {"the kept copy removed", [](Folder& f) { fs::remove(CopiesOf(f.out()).at(0)); },
         UndoStatus::kNothing,
         "the copy \"COPY\" that the last change kept is gone. Nothing was changed."},
        {"the kept copy altered",
         [](Folder& f) { WriteFile(CopiesOf(f.out()).at(0).string(), "something else\n"); },
         UndoStatus::kFailed,
         "The copy \"COPY\" of \"OUT\" has changed since the last change kept it"},
        {"the record cut short",
         [](Folder& f) {
             const fs::path record = f.dir.path() / std::string(kWrittenRecordName);
             std::string text = ReadFile(record.string());
             // Cutting at the last "end\t" drops the record's closing line.
             WriteFile(record.string(), text.substr(0, text.rfind("end\t")));
         },
         UndoStatus::kFailed, "is damaged, so the change cannot be undone. Nothing was changed."},
        {"a byte of the record altered",
         [](Folder& f) {
             const fs::path record = f.dir.path() / std::string(kWrittenRecordName);
             std::string text = ReadFile(record.string());
             // find gives the start of "file\t", +5 is the first byte of the next field and +6 its
             // second. Flipping that byte's lowest bit must be caught as damage.
             text[text.find("file\t") + 6] ^= 1;
             WriteFile(record.string(), text);
         },
         UndoStatus::kFailed, "is damaged"},
        {"a record from before changes were kept",
         [](Folder& f) {
             // A record in an older layout, with none of the change lines that an undo reads.
             WriteFile(f.dir / std::string(kWrittenRecordName),
                       "# Vantorix: the files it wrote here last.\n12 34 out.cfg\n");
         },
         UndoStatus::kNothing, "comes from an earlier version of the program"},
        {"no record at all",
         [](Folder& f) { fs::remove(f.dir.path() / std::string(kWrittenRecordName)); },
         UndoStatus::kNothing, "no conversion is recorded there. Nothing was changed."},
        {"the config made read-only",
         [](Folder& f) {
             // Removes every write bit. Owner write is added back at the end of each row.
             fs::permissions(
                 f.out(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                 fs::perm_options::remove);
         },
         UndoStatus::kFailed, "\"OUT\" is read-only: make it writable to undo the last change."},
    };
    for (const RefusedCase& row : cases) {
        SCOPED_TRACE(row.name);
        Folder f;
        f.Convert("seta cg_drawfps 1\n");
        // The player's own config is replaced by the next conversion, which keeps exactly one copy
        // of it.
        WriteFile(f.out().string(), "// the player's own config\n");
        f.Convert("seta cg_drawfps 0\n");
        ASSERT_EQ(CopiesOf(f.out()).size(), 1u);
        // The copy's path is taken before prepare, since a row may remove or alter the copy.
        const std::string copy = CopiesOf(f.out())[0].string();
        row.prepare(f);
        const auto before = Snapshot(f.dir.path());
        const UndoResult undo = f.Undo();
        EXPECT_EQ(undo.status, row.status) << undo.error;
        std::string message = row.message;
        // Only the first "COPY" and "OUT" in the message are replaced with the real paths, which
        // differ on each run.
        for (const auto& [mark, path] :
             {std::pair<std::string, std::string>{"COPY", copy},
              std::pair<std::string, std::string>{"OUT", f.out().string()}}) {
            const size_t at = message.find(mark);
            if (at != std::string::npos) message.replace(at, mark.size(), path);
        }
        EXPECT_NE(undo.error.find(message), std::string::npos) << undo.error;
        // This holds for kNothing and kFailed alike: no file, folder or copy changes.
        EXPECT_EQ(Snapshot(f.dir.path()), before);
        // Adding a write bit that is already set changes nothing, so this runs for every row.
        fs::permissions(f.out(), fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST(UndoTest, NothingToUndoWhereNoChangeWasMadeOrForAnotherDestination) {
    Folder f;
    UndoResult undo = f.Undo();
    EXPECT_EQ(undo.status, UndoStatus::kNothing);
    EXPECT_NE(undo.error.find("Nothing to undo in \"" + f.dir.path().string() +
                              "\": no conversion is recorded there."),
              std::string::npos)
        << undo.error;

    f.Convert("seta cg_drawfps 1\n");
    // The record names out.cfg, so an undo for other.cfg is refused and out.cfg stays.
    undo = UndoLastChange(f.dir / "other.cfg");
    EXPECT_EQ(undo.status, UndoStatus::kNothing);
    EXPECT_NE(undo.error.find("its last change wrote \"" + f.out().string() + "\", not \"" +
                              (f.dir / "other.cfg") + "\""),
              std::string::npos)
        << undo.error;
    EXPECT_TRUE(fs::exists(f.out()));
    // The folder itself names its last change.
    EXPECT_TRUE(UndoLastChange(f.dir.path().string()).Undone());
    EXPECT_FALSE(fs::exists(f.out()));
}

TEST(UndoTest, AChangeMadeWithoutCopiesCannotBeUndone) {
    Folder f;
    WriteFile(f.out().string(), "// the player's own config\n");
    // out.cfg already exists and copies are off, so the player's bytes are lost and no undo can
    // bring them back.
    f.Convert("seta cg_drawfps 1\n", kExecBufferSize, false);
    const auto before = Snapshot(f.dir.path());
    const UndoResult undo = f.Undo();
    EXPECT_EQ(undo.status, UndoStatus::kFailed);
    EXPECT_NE(undo.error.find("The last change replaced \"" + f.out().string() +
                              "\" without keeping a copy of it (copies were turned off)"),
              std::string::npos)
        << undo.error;
    EXPECT_EQ(Snapshot(f.dir.path()), before);
}

TEST(ContentHashTest, TheSameWhateverThePiecesAndAnyByteChangesIt) {
    // XXH64 of nothing, as the algorithm's reference gives it.
    EXPECT_EQ(FingerprintOf("").hash, 0xef46db3751d8e999u);
    std::string text;
    for (int i = 0; i < 300; ++i) text += static_cast<char>('a' + i % 26);
    const Fingerprint whole = FingerprintOf(text);
    // Pieces of 31, 32 and 33 bytes straddle XXH64's 32-byte stripes, and a last short piece comes
    // from substr at the end of the text.
    for (const size_t piece : {1u, 3u, 8u, 31u, 32u, 33u, 100u}) {
        ContentHash hash;
        for (size_t at = 0; at < text.size(); at += piece) hash.Add(text.substr(at, piece));
        EXPECT_EQ(hash.Digest(), whole.hash) << "pieces of " << piece;
    }
    for (const size_t at : {0u, 5u, 37u, 299u}) {
        std::string changed = text;
        // XOR 0x20 turns a lowercase letter into uppercase, a one-bit change at the first, a
        // middle and the last byte.
        changed[at] ^= 0x20;
        EXPECT_NE(FingerprintOf(changed).hash, whole.hash) << "byte " << at;
    }
}

TEST(LastChangeTest, LinesReadBackWithAnyNameAndADamagedOneShows) {
    LastChange change;
    change.kind = LastChange::Kind::kUndo;
    // The config name holds a percent sign and a tab, and a folder name holds a newline, so the
    // lines must keep their separators out of names.
    change.config = "my 100%\tconfig.cfg";
    change.madeFolders = {"hud"};
    change.removedFolders = {"other\nfolder"};
    // Each entry is name, fingerprint before, kept copy, fingerprint after. The first is a file
    // the change added, and the second a file it replaced with a copy kept.
    change.files = {{"hud/my_hud.cfg", Fingerprint(), "", FingerprintOf("new")},
                    {"/elsewhere/cpma/x.cfg", FingerprintOf("old"), "/elsewhere/cpma/x.cfg.1.bak",
                     Fingerprint()}};
    const std::string text = ChangeLines(change);
    // Splits on '\n' and drops anything after the last newline. Every piece must pass IsChangeLine
    // before ReadChangeLines reads them.
    auto read = [](const std::string& lines, LastChange& into) {
        std::vector<std::string_view> split;
        size_t start = 0;
        for (size_t end = lines.find('\n'); end != std::string::npos;
             start = end + 1, end = lines.find('\n', start)) {
            split.push_back(std::string_view(lines).substr(start, end - start));
        }
        for (const std::string_view line : split) EXPECT_TRUE(IsChangeLine(line)) << line;
        return ReadChangeLines(split, into);
    };
    LastChange back;
    ASSERT_EQ(read(text, back), ChangeState::kSound) << text;
    EXPECT_EQ(back.kind, change.kind);
    EXPECT_EQ(back.config, change.config);
    EXPECT_EQ(back.madeFolders, change.madeFolders);
    EXPECT_EQ(back.removedFolders, change.removedFolders);
    ASSERT_EQ(back.files.size(), 2u);
    EXPECT_EQ(back.files[1].name, "/elsewhere/cpma/x.cfg");
    EXPECT_EQ(back.files[1].before, FingerprintOf("old"));
    EXPECT_EQ(back.files[1].copy, "/elsewhere/cpma/x.cfg.1.bak");
    // A default Fingerprint reads back as not present.
    EXPECT_FALSE(back.files[1].after.present);

    // Each variant breaks the lines' framing and must be reported as damaged, not read as a
    // shorter change.
    const std::string damaged[] = {
        text.substr(0, text.rfind("end")),    // cut before its end
        text.substr(0, text.find('\n') + 1),  // only its first line
        "file\thud/x.cfg\t-\t-\t-\n" + text,  // a line before its start
        text + "made\thud\n",                 // a line after its end
    };
    for (const std::string& lines : damaged) {
        EXPECT_EQ(read(lines, back), ChangeState::kDamaged) << lines;
    }
}

}  // namespace
