#pragma once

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

    // Byte offset of the line that Next returned last.
    std::uint64_t LineOffset() const { return lineOffset_; }
    // Byte offset of the line that Next will return.
    std::uint64_t Position() const { return base_ + begin_; }

    // Goes on reading from the given byte offset; false when the file cannot seek there.
    bool Seek(std::uint64_t offset);

    // True once a read failed (as opposed to reaching the end of the file).
    bool Failed() const { return failed_; }

private:
    static constexpr std::size_t kBlock = 64;

    // One bit per LF among the 64 bytes at `at`, the lowest bit for the first byte.
    static std::uint64_t LineEndsOfBlock(const char* at) {
#if defined(__SSE2__)
        const __m128i lf = _mm_set1_epi8('\n');
        auto quarter = [&](int i) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * i));
            return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)))};
        };
        return quarter(0) | quarter(1) << 16 | quarter(2) << 32 | quarter(3) << 48;
#else
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < kBlock; ++i)
            bits |= std::uint64_t{at[i] == '\n'} << i;
        return bits;
#endif
    }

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

} // namespace zv
