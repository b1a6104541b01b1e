// A source config read line by line, its lines copied into the destination
// config or handed to the store.
#include "config/source_copier.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "config/line_reading.h"
#include "files/files.h"

using line_reading::kBufferSlack;
using line_reading::Known;
using line_reading::MayAssignKnownVariable;
using line_reading::Reading;
using line_reading::ReadLine;

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Brings a piece of the source to the lines the reader handles, in place,
// and gives its new size: a CR LF line end becomes a LF, and so does a CR
// that no LF follows, since the game ends a config line there too (configs
// saved with old Mac line ends). A CR at the end of the piece is taken as
// followed by nothing.
size_t NormaliseLines(char* text, size_t size) {
    const char* const end = text + size;
    const char* in = static_cast<const char*>(std::memchr(text, '\r', size));
    if (in == nullptr) return size;
    char* out = text + (in - text);
    while (in < end) {
        if (*in == '\r') {
            if (in + 1 == end || in[1] != '\n') *out++ = '\n';
            ++in;
            continue;
        }
        const void* cr = std::memchr(in, '\r', static_cast<size_t>(end - in));
        const char* const next = cr != nullptr ? static_cast<const char*>(cr) : end;
        const auto length = static_cast<size_t>(next - in);
        std::memmove(out, in, length);
        out += length;
        in = next;
    }
    return static_cast<size_t>(out - text);
}

// Calls lineEnd(p) for every LF p in [from, end), in order. Lines are short
// and most need no look at all, so the LFs are found 16 bytes at a time and
// a line costs little more than its bit in a mask. Up to kBufferSlack bytes
// after `end` are read, and ignored.
template <typename LineEnd>
void ForEachLineEnd(const char* from, const char* end, LineEnd&& lineEnd) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    auto lineEnds = [&lf](const char* block) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
    };
    const char* block = from;
    for (; end - block >= 64; block += 64) {
        uint64_t found = lineEnds(block) | uint64_t{lineEnds(block + 16)} << 16 |
                         uint64_t{lineEnds(block + 32)} << 32 |
                         uint64_t{lineEnds(block + 48)} << 48;
        for (; found != 0; found &= found - 1) lineEnd(block + __builtin_ctzll(found));
    }
    for (; end - block >= 16; block += 16) {
        for (unsigned found = lineEnds(block); found != 0; found &= found - 1) {
            lineEnd(block + __builtin_ctz(found));
        }
    }
    if (block < end) {
        const unsigned inText = (1u << (end - block)) - 1;
        for (unsigned found = lineEnds(block) & inText; found != 0; found &= found - 1) {
            lineEnd(block + __builtin_ctz(found));
        }
    }
#else
    while (from < end) {
        const void* found = std::memchr(from, '\n', static_cast<size_t>(end - from));
        if (found == nullptr) break;
        from = static_cast<const char*>(found);
        lineEnd(from++);
    }
#endif
}

// Copies a source's lines into a target, as CopySourceLines tells. The source
// is read in pieces of kReadSize bytes into one buffer, each piece normalised
// so that every line ends in a LF, and the lines are handled where they lie;
// the copied ones go out in one write per piece. A line that has not ended by
// the end of a piece moves to the front of the buffer and the next piece is
// read after it. The buffer grows only for a line whose start does not yet
// settle what becomes of it; the rest of any other long line is copied or
// skipped as it is read.
class SourceCopier {
public:
    SourceCopier(SourceReader& source, OutputFile& target, const StoreLineFunction& store)
        : source_(source), target_(target), store_(store) {}

    CopyOutcome Run() {
        for (;;) {
            if (!ReadPiece()) return outcome_;
            CopyLines();
            if (atEnd_) {
                FinishLastLine();
                break;
            }
            KeepUnfinishedLine();
        }
        outcome_.readError = source_.error();
        outcome_.writeFailed = target_.failed();
        return outcome_;
    }

private:
    static constexpr size_t kReadSize = size_t{1} << 16;
    // What becomes of the rest of a long line whose start was handled.
    enum class RestOfLine { kNone, kCopy, kSkip };

    static constexpr size_t RoomFor(size_t kept) { return kept + 1 + kReadSize + kBufferSlack; }

    // Reads the next piece after the kept start of a line, a held CR first,
    // and brings it to LF line ends; false for a piece holding a NUL byte.
    bool ReadPiece() {
        if (capacity_ < RoomFor(kept_)) {
            capacity_ = 2 * RoomFor(kept_);
            std::unique_ptr<char[]> larger(new char[capacity_]);
            std::memcpy(larger.get(), buffer_.get(), kept_);
            buffer_ = std::move(larger);
        }
        char* const piece = buffer_.get() + kept_;
        size_t size = crHeld_ ? 1 : 0;
        if (crHeld_) piece[0] = '\r';
        const size_t got = source_.Read(piece + size, kReadSize);
        atEnd_ = got < kReadSize;
        // The game stops reading a config at its first NUL byte, so a source
        // holding one has no right conversion.
        if (const void* nul = std::memchr(piece + size, 0, got)) {
            outcome_.nulAt =
                sourceRead_ + 1 +
                static_cast<std::uint64_t>(static_cast<const char*>(nul) - (piece + size));
            return false;
        }
        sourceRead_ += got;
        size += got;
        // A CR at the end of a piece waits for the next, which tells whether
        // a LF follows it.
        crHeld_ = !atEnd_ && size > 0 && piece[size - 1] == '\r';
        if (crHeld_) --size;
        char* text = piece;
        if (atStart_) {
            atStart_ = false;
            if (std::string_view(piece, size).substr(0, kUtf8Bom.size()) == kUtf8Bom) {
                text += kUtf8Bom.size();
                size -= kUtf8Bom.size();
            }
        }
        size = NormaliseLines(text, size);
        if (text != piece) std::memmove(piece, text, size);
        end_ = piece + size;
        std::memset(end_, 0, kBufferSlack);  // read by the search for line ends
        lineStart_ = buffer_.get();
        return true;
    }

    // The lines of the piece that have ended, and the rest of a long line
    // before them.
    void CopyLines() {
        char* const data = buffer_.get();
        if (rest_ != RestOfLine::kNone) {
            // The rest of a long line, up to and with its line end.
            const auto size = static_cast<size_t>(end_ - data);
            const char* const lineEnd = static_cast<const char*>(std::memchr(data, '\n', size));
            lineStart_ = lineEnd != nullptr ? lineEnd + 1 : end_;
            if (rest_ == RestOfLine::kCopy) {
                target_.WriteText(std::string_view(data, static_cast<size_t>(lineStart_ - data)));
            }
            if (lineEnd != nullptr) rest_ = RestOfLine::kNone;
        }
        // The copied lines are gathered where they stand, runs between
        // dropped lines moving up over them, and written in one piece.
        char* const copied = data + (lineStart_ - data);
        char* out = copied;
        const char* runStart = lineStart_;
        auto endRun = [&](const char* runEnd) {
            const auto length = static_cast<size_t>(runEnd - runStart);
            if (out != runStart) std::memmove(out, runStart, length);
            out += length;
        };
        const char* lineStart = lineStart_;
        ForEachLineEnd(lineStart, end_, [&](const char* lineEnd) {
            if (!Copies(lineStart, lineEnd)) {
                endRun(lineStart);
                runStart = lineEnd + 1;
            }
            lineStart = lineEnd + 1;
        });
        lineStart_ = lineStart;
        endRun(lineStart_);
        target_.WriteText(std::string_view(copied, static_cast<size_t>(out - copied)));
    }

    // The source's last line, when it has no line end.
    void FinishLastLine() {
        if (rest_ != RestOfLine::kNone || lineStart_ == end_) return;
        if (Copies(lineStart_, end_)) target_.WriteText(Unfinished());
    }

    // A line that has not ended by the end of the piece: kept at the front of
    // the buffer, or, before the buffer would grow for it, looked at once
    // more. The buffer doubles each time, so a line is looked at only a few
    // times whatever its length.
    void KeepUnfinishedLine() {
        const std::string_view unfinished = Unfinished();
        if (rest_ == RestOfLine::kNone && capacity_ < RoomFor(unfinished.size()) &&
            LineStartSettles(unfinished)) {
            const bool copy = Copies(lineStart_, end_);
            if (copy) target_.WriteText(unfinished);
            rest_ = copy ? RestOfLine::kCopy : RestOfLine::kSkip;
            kept_ = 0;
        } else {
            kept_ = unfinished.size();
            if (lineStart_ != buffer_.get()) std::memmove(buffer_.get(), lineStart_, kept_);
        }
    }

    std::string_view Unfinished() const {
        return {lineStart_, static_cast<size_t>(end_ - lineStart_)};
    }

    // Counts a line and tells whether it is copied: a line that may assign a
    // variable of the tables is read, and one that does is handed to the store.
    bool Copies(const char* line, const char* lineEnd) {
        ++outcome_.lines;
        if (!MayAssignKnownVariable(line, lineEnd)) return true;
        const std::string_view text(line, static_cast<size_t>(lineEnd - line));
        bool open = false;
        const ConfigLine read = ReadLine<Reading::Store>(text, open);
        return !Known(read.slots) || store_(read, text, outcome_.lines);
    }

    SourceReader& source_;
    OutputFile& target_;
    const StoreLineFunction& store_;
    CopyOutcome outcome_;
    // Not cleared first: a small config touches only the pages it fills.
    size_t capacity_ = RoomFor(4096);
    std::unique_ptr<char[]> buffer_{new char[capacity_]};
    size_t kept_ = 0;                  // bytes of a line not yet ended, at the front
    char* end_ = nullptr;              // the end of the text in the buffer
    const char* lineStart_ = nullptr;  // the first line not yet handled
    bool crHeld_ = false;              // the last piece ended in a CR, kept back for the next
    bool atStart_ = true;
    bool atEnd_ = false;
    RestOfLine rest_ = RestOfLine::kNone;
    std::uint64_t sourceRead_ = 0;  // bytes of the source read so far
};

}  // namespace

CopyOutcome CopySourceLines(SourceReader& source, OutputFile& target,
                            const StoreLineFunction& store) {
    return SourceCopier(source, target, store).Run();
}
