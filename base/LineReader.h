#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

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
    bool Next(std::string_view& line);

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

private:
    bool Fill();

    std::FILE* file_ = nullptr;
    // Left uninitialised: every byte handed out has been read into it first, and a large buffer
    // that is not cleared costs no time or memory for pages a short file never reaches.
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;  // first unread byte in buffer_
    std::size_t end_ = 0;    // one past the last valid byte in buffer_
    std::uint64_t base_ = 0; // file offset of buffer_[0]
    std::uint64_t lineOffset_ = 0;
    bool eof_ = false;
    bool failed_ = false;
};

// The last LF in [from, from + size), or null.
const char* LastLineEnd(const char* from, std::size_t size);

// Calls visit(line, at) for every line of a block that NextBlock gave: the line with its LF, and
// where it starts in the block. The last line of the block may lack an LF; it is then given as it
// stands.
template <class Visit> void ForEachLineWithEnd(std::string_view block, Visit&& visit) {
    std::size_t start = 0;
    while (start < block.size()) {
        const void* lf = std::memchr(block.data() + start, '\n', block.size() - start);
        const std::size_t next =
            lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - block.data()) + 1
                          : block.size();
        visit(block.substr(start, next - start), start);
        start = next;
    }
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
