#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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
    bool Next(std::string_view& line);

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
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // first unread byte in buffer_
    std::size_t end_ = 0;    // one past the last valid byte in buffer_
    std::uint64_t base_ = 0; // file offset of buffer_[0]
    std::uint64_t lineOffset_ = 0;
    bool eof_ = false;
    bool failed_ = false;
};

} // namespace zv
