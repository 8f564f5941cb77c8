/*
 * Splits a file into lines, or blocks of whole lines, through one buffer whose unread bytes lie
 * between begin_ and end_. Both ways of reading search those bytes for an LF and call Fill when
 * there is none. The views handed out point into the buffer, which Fill may shift or replace. The
 * file offset of the next unread byte is base_ + begin_ throughout.
 */
#include "base/LineReader.h"

#include "base/Platform.h"

#include <cstring>
#include <utility>

namespace zv {

// The capacity must not be zero: Fill grows the buffer by doubling, and a read of zero bytes would
// pass for the end of the file.
LineReader::LineReader(std::size_t bufferSize)
    : buffer_(new char[bufferSize < 16 ? 16 : bufferSize]), capacity_(bufferSize < 16 ? 16 : bufferSize) {}

LineReader::~LineReader() {
    Close();
}

bool LineReader::Open(const std::string& path) {
    Close();
    file_ = OpenFile(path, "rb");
    if (file_ == nullptr)
        return false;
    // We keep our own buffer; a second one inside stdio would only copy every byte twice.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    begin_ = end_ = 0;
    base_ = lineOffset_ = 0;
    eof_ = failed_ = false;
    return true;
}

void LineReader::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool LineReader::Seek(std::uint64_t offset) {
    if (file_ == nullptr)
        return false;
    // The buffered bytes are dropped even if the offset lies among them, so the next read starts
    // at the offset itself.
    begin_ = end_ = 0;
    base_ = offset;
    eof_ = false;
    if (offset > static_cast<std::uint64_t>(INT64_MAX) || !SeekFile(file_, offset)) {
        failed_ = true;
        // With eof_ set, Fill reads nothing more until a later Seek or Open succeeds.
        eof_ = true;
        return false;
    }
    failed_ = false;
    return true;
}

// Moves the unread bytes to the front of the buffer, grows it when a single line fills it, and
// reads more. False when nothing more could be read.
bool LineReader::Fill() {
    if (eof_ || file_ == nullptr)
        return false;
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        // The position is unchanged by the move: with base_ 1000 and begin_ 40 it is 1040 before,
        // and 1040 + 0 after.
        base_ += begin_;
        end_ -= begin_;
        begin_ = 0;
    }
    // The unread bytes now start at 0, so a full buffer is all one unfinished piece. Growing it
    // also leaves room for the read below.
    if (end_ == capacity_) {
        std::unique_ptr<char[]> larger(new char[capacity_ * 2]);
        std::memcpy(larger.get(), buffer_.get(), end_);
        buffer_ = std::move(larger);
        capacity_ *= 2;
    }
    std::size_t got = std::fread(buffer_.get() + end_, 1, capacity_ - end_, file_);
    // A short read is not yet the end; only a read of nothing is, and ferror then tells a failure
    // from the end of the file.
    if (got == 0) {
        eof_ = true;
        failed_ = std::ferror(file_) != 0;
        return false;
    }
    end_ += got;
    return true;
}

bool LineReader::Next(std::string_view& line) {
    std::size_t searched = 0; // unread bytes known to hold no LF
    for (;;) {
        // The count is relative to begin_, so it still holds after Fill has moved the bytes, and a
        // long line is not searched again from its start.
        const void* lf = std::memchr(buffer_.get() + begin_ + searched, '\n', end_ - begin_ - searched);
        if (lf != nullptr) {
            const char* start = buffer_.get() + begin_;
            const auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
            line = std::string_view(start, length > 0 && start[length - 1] == '\r' ? length - 1 : length);
            lineOffset_ = base_ + begin_;
            // For "ab\r\n" the length is 3, the line is "ab" and begin_ moves on by 4.
            begin_ += length + 1;
            return true;
        }
        searched = end_ - begin_;
        if (!Fill()) {
            if (begin_ == end_)
                return false;
            // The last line of the file has no line end.
            line = std::string_view(buffer_.get() + begin_, end_ - begin_);
            lineOffset_ = base_ + begin_;
            begin_ = end_;
            return true;
        }
    }
}

const char* LastLineEnd(const char* from, std::size_t size) {
#if defined(__GLIBC__)
    return static_cast<const char*>(memrchr(from, '\n', size));
#else
    // Counting i one above the index lets the unsigned loop stop at 0 without wrapping.
    for (std::size_t i = size; i > 0; --i) {
        if (from[i - 1] == '\n')
            return from + i - 1;
    }
    return nullptr;
#endif
}

bool LineReader::NextBlock(std::string_view& block, std::uint64_t& offset) {
    std::size_t searched = 0; // unread bytes known to hold no LF
    for (;;) {
        const char* last = LastLineEnd(buffer_.get() + begin_ + searched, end_ - begin_ - searched);
        if (last != nullptr) {
            // With "a\nb\nc" unread from 0, stop is 4: the block is "a\nb\n" and "c" waits for the
            // next call.
            const auto stop = static_cast<std::size_t>(last - buffer_.get()) + 1;
            block = std::string_view(buffer_.get() + begin_, stop - begin_);
            offset = base_ + begin_;
            begin_ = stop;
            return true;
        }
        searched = end_ - begin_;
        if (!Fill()) {
            if (begin_ == end_)
                return false;
            block = std::string_view(buffer_.get() + begin_, end_ - begin_);
            offset = base_ + begin_;
            begin_ = end_;
            return true;
        }
    }
}

} // namespace zv
