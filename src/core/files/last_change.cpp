// The account of the last change in a folder and its lines in the record.
#include "files/last_change.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// "%", tab, CR and LF as "%XX", so that a name of any bytes keeps to one field.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
            // Each of these four bytes becomes '%' and two uppercase hex digits: a tab (0x09)
            // becomes "%09" and '%' itself becomes "%25", so a literal '%' can never be taken for
            // the start of an escape when Unescaped reads it back.
            static const char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 15];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Accepts both cases, so lowercase escapes read back too; -1 for any other character, which makes
// Unescaped fail.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses Escaped; false when a '%' is not followed by two hex digits, so a cut or edited field
// marks the change as damaged.
bool Unescaped(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Fewer than two characters follow the '%': "ab%0" fails here.
        if (i + 2 >= text.size()) return false;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// A 64-bit value needs at most 16 hex digits, so 17 chars always suffice; digits are lowercase
// with no leading zeros, e.g. 255 gives "ff".
std::string Hex(std::uint64_t value) {
    char digits[17];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, 16);
    return std::string(digits, end);
}

// The whole text must be the number: empty text, a trailing character or a value too large for 64
// bits gives false.
bool ReadNumber(std::string_view text, std::uint64_t& value, int base) {
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc() && end == text.data() + text.size();
}

// "-" for no file, else "SIZE:HASH".
std::string FingerprintField(const Fingerprint& fingerprint) {
    // A file of 12 bytes whose hash is 255 gives "12:ff"; ReadFingerprint reads that form back.
    if (!fingerprint.present) return "-";
    return std::to_string(fingerprint.size) + ":" + Hex(fingerprint.hash);
}

bool ReadFingerprint(std::string_view field, Fingerprint& fingerprint) {
    // Reset first, so a field that fails to parse leaves the fingerprint not present.
    fingerprint = Fingerprint();
    if (field == "-") return true;
    const size_t colon = field.find(':');
    std::uint64_t size = 0;
    if (colon == std::string_view::npos || !ReadNumber(field.substr(0, colon), size, 10) ||
        !ReadNumber(field.substr(colon + 1), fingerprint.hash, 16)) {
        return false;
    }
    fingerprint.size = size;
    fingerprint.present = true;
    return true;
}

// Splits on every tab, so n tabs give n+1 fields and an empty field stays in place: "a\t\tb" gives
// "a", "", "b". There is always at least one field, which ReadChangeLines relies on when it reads
// fields[0].
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string_view::npos;
         start = tab + 1, tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

// The keywords that start the lines of a change.
constexpr std::string_view kChangeWord = "change";
constexpr std::string_view kMadeWord = "made";
constexpr std::string_view kRemovedWord = "removed";
constexpr std::string_view kFileWord = "file";
constexpr std::string_view kEndWord = "end";

std::uint64_t HashOf(std::string_view text) {
    ContentHash hash;
    hash.Add(text);
    return hash.Digest();
}

}  // namespace

// Lines are written in a fixed order: one change line, then made folders, removed folders and
// files, and last the end line. Every field that holds a name is escaped, so each line splits back
// into exactly its fields.
std::string ChangeLines(const LastChange& change) {
    std::string text;
    text += std::string(kChangeWord) + "\t" +
            (change.kind == LastChange::Kind::kUndo ? "undo" : "conversion") + "\t" +
            Escaped(change.config) + "\n";
    for (const std::string& folder : change.madeFolders) {
        text += std::string(kMadeWord) + "\t" + Escaped(folder) + "\n";
    }
    for (const std::string& folder : change.removedFolders) {
        text += std::string(kRemovedWord) + "\t" + Escaped(folder) + "\n";
    }
    for (const ChangedFile& file : change.files) {
        text += std::string(kFileWord) + "\t" + Escaped(file.name) + "\t" +
                FingerprintField(file.before) + "\t" +
                (file.copy.empty() ? "-" : Escaped(file.copy)) + "\t" +
                FingerprintField(file.after) + "\n";
    }
    // The hash of the lines above: a record cut short or edited shows.
    return text + std::string(kEndWord) + "\t" + Hex(HashOf(text)) + "\n";
}

// The first field is the text up to the first tab, or the whole line when there is none. The
// record's file entries begin with a digit, so none of them matches a keyword.
bool IsChangeLine(std::string_view line) {
    const std::string_view word = line.substr(0, line.find('\t'));
    return word == kChangeWord || word == kMadeWord || word == kRemovedWord || word == kFileWord ||
           word == kEndWord;
}

// The change line must come first and the end line last, with its hash over every line before it.
// Anything else gives kDamaged.
ChangeState ReadChangeLines(const std::vector<std::string_view>& lines, LastChange& change) {
    change = LastChange();
    if (lines.empty()) return ChangeState::kNone;
    std::string text;
    bool started = false;
    bool ended = false;
    for (const std::string_view line : lines) {
        const std::vector<std::string_view> fields = Fields(line);
        const std::string_view word = fields[0];
        // Any line after the end line means the block was edited or joined.
        if (ended) return ChangeState::kDamaged;
        if (word == kEndWord) {
            std::uint64_t hash = 0;
            if (!started || fields.size() != 2 || !ReadNumber(fields[1], hash, 16) ||
                hash != HashOf(text)) {
                return ChangeState::kDamaged;
            }
            ended = true;
            continue;
        }
        // Rebuilt exactly as ChangeLines hashed it, each line plus '\n', with the end line left
        // out.
        text.append(line);
        text += '\n';
        if (word == kChangeWord) {
            if (started || fields.size() != 3 ||
                (fields[1] != "undo" && fields[1] != "conversion") ||
                !Unescaped(fields[2], change.config)) {
                return ChangeState::kDamaged;
            }
            change.kind =
                fields[1] == "undo" ? LastChange::Kind::kUndo : LastChange::Kind::kConversion;
            started = true;
        } else if (!started) {
            return ChangeState::kDamaged;
        } else if (word == kMadeWord || word == kRemovedWord) {
            std::string folder;
            if (fields.size() != 2 || !Unescaped(fields[1], folder) || folder.empty()) {
                return ChangeState::kDamaged;
            }
            (word == kMadeWord ? change.madeFolders : change.removedFolders).push_back(folder);
        } else {
            ChangedFile file;
            if (fields.size() != 5 || !Unescaped(fields[1], file.name) || file.name.empty() ||
                !ReadFingerprint(fields[2], file.before) ||
                !ReadFingerprint(fields[4], file.after)) {
                return ChangeState::kDamaged;
            }
            // "-" stands for no copy, and then file.copy stays empty.
            if (fields[3] != "-" && !Unescaped(fields[3], file.copy)) return ChangeState::kDamaged;
            change.files.push_back(std::move(file));
        }
    }
    if (!ended) {
        // A block without its end line was cut short; what was read of it is dropped.
        change = LastChange();
        return ChangeState::kDamaged;
    }
    return ChangeState::kSound;
}

// A file under the folder gets its relative name joined with '/'. With folder "/g/cfg",
// "/g/cfg/hud/a.cfg" gives "hud/a.cfg", while "/g/other.cfg" is relative as "../other.cfg" and so
// keeps its full path. PathInRecord turns either form back into a path.
std::string NameInRecord(const fs::path& folder, const fs::path& file) {
    const fs::path relative = file.lexically_relative(folder);
    if (relative.empty() || relative.is_absolute()) return Utf8FromPath(file);
    std::string name;
    for (const fs::path& piece : relative) {
        if (piece == ".." || piece == ".") return Utf8FromPath(file);
        if (!name.empty()) name += '/';
        name += Utf8FromPath(piece);
    }
    return name;
}

fs::path PathInRecord(const fs::path& folder, const std::string& name) {
    fs::path path = PathFromUtf8(name);
    if (path.is_absolute()) return path;
    return folder / path;
}

bool FingerprintFile(const fs::path& file, Fingerprint& fingerprint, std::string& error) {
    fingerprint = Fingerprint();
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    // A path that does not exist, or whose status cannot be read, gives a not-present fingerprint
    // and true rather than an error.
    if (!fs::exists(status)) return true;
    const UniqueFile in(OpenFile(file, "rb"));
    if (in == nullptr) {
        error = ErrnoText(errno);
        return false;
    }
    ContentHash hash;
    char buffer[1 << 15];
    size_t got = 0;
    // The size is counted from the bytes read, so the size and the hash describe the same bytes.
    std::uintmax_t size = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        hash.Add(std::string_view(buffer, got));
        size += got;
    }
    if (std::ferror(in.get()) != 0) {
        // Falls back to EIO when the stream failed but set no errno.
        error = ErrnoText(errno != 0 ? errno : EIO);
        return false;
    }
    fingerprint = {true, size, hash.Digest()};
    return true;
}
