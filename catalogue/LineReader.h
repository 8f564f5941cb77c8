#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zv {

// Reads an 8-bit text file line by line with large buffered reads. A line ends at LF; a CR right
// before the LF is dropped; the last line needs no end. Lines may be of any length. Every line
// comes with the byte offset at which it starts, and reading can go on from any such offset.
class LineReader {
public:
    // A buffer for reading whole files in one pass: large enough that reading costs few calls of
    // the system, small enough to stay in the processor's second-level cache, where the file
    // cache's copy lands and the line search reads it.
    static constexpr std::size_t kCacheSizedBuffer = std::size_t{128} << 10;

    explicit LineReader(std::size_t bufferSize = std::size_t{1} << 20);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // Opens the file; false when it cannot be opened.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    // The next line without its end. The view stays valid until the next call of Next or Seek.
    // False at the end of the file, or when the file cannot be read any further.
    bool Next(std::string_view& line) {
        // The common case, a whole line already in the buffer, is kept inline: the index build
        // calls this once for every line of the catalogue. Line ends are looked for 64 bytes at a
        // time and kept as bits, so a line costs no search call of its own.
        while (ends_ == 0) {
            if (end_ - scanned_ < kBlock)
                return NextAfterFill(line);
            ends_ = LineEndsOfBlock(buffer_.get() + scanned_);
            scanned_ += kBlock;
        }
        const std::size_t lf = scanned_ - kBlock + static_cast<std::size_t>(std::countr_zero(ends_));
        ends_ &= ends_ - 1;
        TakeLine(buffer_.get() + lf, line);
        return true;
    }

    // For readers that split lines themselves: every whole line now in the buffer at once. The
    // block runs from the next unread line up to and including the last LF read so far, or at the
    // end of the file up to its last byte (the last line then has no LF); `offset` is the file
    // offset of its first byte. Reads more first when the buffer holds no whole line. The view
    // stays valid until the next call of Next, NextBlock or Seek. False at the end of the file, or
    // when the file cannot be read any further.
    bool NextBlock(std::string_view& block, std::uint64_t& offset);

    // Byte offset of the line that Next returned last.
    std::uint64_t LineOffset() const { return lineOffset_; }
    // Byte offset of the line that Next will return.
    std::uint64_t Position() const { return base_ + begin_; }

    // Goes on reading from the given byte offset; false when the file cannot seek there.
    bool Seek(std::uint64_t offset);

    // True once a read failed (as opposed to reaching the end of the file).
    bool Failed() const { return failed_; }

    // One bit per LF among the 64 bytes at `at`, the lowest bit for the first byte.
    static std::uint64_t LineEndsOfBlock(const char* at) { return BytesOfBlock(at, '\n'); }

    // One bit per byte equal to `byte` among the 64 bytes at `at`, the lowest bit for the first.
    static std::uint64_t BytesOfBlock(const char* at, char byte) {
#if defined(__SSE2__)
        const __m128i wanted = _mm_set1_epi8(byte);
        auto quarter = [&](int i) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
            return std::uint64_t{
                static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)))};
        };
        return quarter(0) | quarter(1) << 16 | quarter(2) << 32 | quarter(3) << 48;
#else
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < kBlock; ++i)
            bits |= std::uint64_t{at[i] == byte} << i;
        return bits;
#endif
    }

private:
    static constexpr std::size_t kBlock = 64;

    bool Fill();
    bool NextAfterFill(std::string_view& line);
    // Forgets the line ends found ahead; the search goes on from the first unread byte.
    void RestartSearch() {
        scanned_ = begin_;
        ends_ = 0;
    }

    // Hands out the unread bytes up to the line end at lf, without it and a CR before it.
    void TakeLine(const char* lf, std::string_view& line) {
        const char* start = buffer_.get() + begin_;
        auto length = static_cast<std::size_t>(lf - start);
        line = std::string_view(start, length > 0 && start[length - 1] == '\r' ? length - 1 : length);
        lineOffset_ = base_ + begin_;
        begin_ += length + 1;
    }

    std::FILE* file_ = nullptr;
    // Left uninitialised: every byte handed out has been read into it first, and a large buffer
    // that is not cleared costs no time or memory for pages a short file never reaches.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0; // first unread byte in buffer_
    std::size_t end_ = 0;   // one past the last valid byte in buffer_
    // Every LF in [begin_, scanned_) is a bit of ends_, for the byte scanned_ - 64 + bit number.
    std::size_t scanned_ = 0;
    std::uint64_t ends_ = 0;
    std::uint64_t base_ = 0; // file offset of buffer_[0]
    std::uint64_t lineOffset_ = 0;
    bool eof_ = false;
    bool failed_ = false;
};

// Calls visit(line, at) for every line of a block that NextBlock gave: the line with its LF, and
// where it starts in the block. The last line of the block may lack an LF; it is then given as it
// stands. The line ends of a stretch of the block are collected first, a few at a time without a
// branch for each, and the lines visited after: walking the bits of every 64 bytes one by one
// would guess a branch wrong at nearly every line. The stretches are the block's parts in the pages
// of memory (4096 bytes at an address that is a multiple of 4096), and the 64 bytes looked at
// together lie in one line of the processor's cache (at a multiple of 64): the bytes before the
// first such address are a stretch of their own. Wherever the block starts, the two passes over a
// stretch then read one page, and every 64 bytes one cache line.
template <class Visit> void ForEachLineWithEnd(std::string_view block, Visit&& visit) {
    constexpr std::size_t kStretch = 4096;
    constexpr std::size_t kWord = 64;
    constexpr int kUnrolled = 2; // line ends written unconditionally per 64 bytes
    std::uint32_t ends[kStretch + kUnrolled];
    const char* const data = block.data();
    std::size_t start = 0; // of the next line
    auto stretch = [&](std::size_t from, std::size_t to) __attribute__((always_inline)) {
        std::size_t count = 0;
        for (std::size_t at = from; at < to; at += kWord) {
            std::uint64_t bits;
            if (at + kWord <= to) {
                bits = LineReader::LineEndsOfBlock(data + at);
            } else {
                char tail[kWord] = {};
                std::memcpy(tail, data + at, to - at);
                bits = LineReader::LineEndsOfBlock(tail);
            }
            // Nearly every 64 bytes hold at most a few line ends: those are written without a
            // branch (a slot past the last end is written and then overwritten).
            const auto base = static_cast<std::uint32_t>(at - from);
            for (int k = 0; k < kUnrolled; ++k) {
                ends[count] = base + static_cast<std::uint32_t>(std::countr_zero(bits));
                count += bits != 0;
                bits &= bits - 1;
            }
            for (; bits != 0; bits &= bits - 1)
                ends[count++] = base + static_cast<std::uint32_t>(std::countr_zero(bits));
        }
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t next = from + ends[i] + 1;
            visit(std::string_view(data + start, next - start), start);
            start = next;
        }
    };
    const auto address = reinterpret_cast<std::uintptr_t>(data);
    const std::size_t misaligned = address % kWord;
    const std::size_t lead = std::min(block.size(), misaligned == 0 ? 0 : kWord - misaligned);
    if (lead > 0)
        stretch(0, lead);
    for (std::size_t from = lead; from < block.size();) {
        const std::size_t to = std::min(block.size(), kStretch - (address + from) % kStretch + from);
        stretch(from, to);
        from = to;
    }
    if (start < block.size())
        visit(block.substr(start), start);
}

// A line as ForEachLineWithEnd gives it, without its LF or CR LF. A line without an LF (the last
// of a file) keeps any CR it ends with.
inline std::string_view WithoutLineEnd(std::string_view line) {
    if (line.empty() || line.back() != '\n')
        return line;
    line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// Calls visit(line, at) for every line of a block that NextBlock gave: the line without its end
// (LF, or CR LF) and where it starts in the block.
template <class Visit> void ForEachLine(std::string_view block, Visit&& visit) {
    ForEachLineWithEnd(
        block, [&](std::string_view line, std::size_t at)
                   __attribute__((always_inline)) { visit(WithoutLineEnd(line), at); });
}

} // namespace zv
