#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace zv {

// The tool's output gathered in a buffer and written with fwrite in pieces of 64 KiB: the index of
// a big catalogue is hundreds of thousands of lines of a few short fields each, and a call of the
// C library per field would cost more than the fields. Numbers are written with std::to_chars.
class Output {
public:
    explicit Output(std::FILE* file = stdout) : file_(file), buffer_(new char[kSize]) {}
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& operator<<(std::string_view text) {
        if (kSize - used_ < text.size()) {
            Flush();
            if (text.size() >= kSize) {
                Write(text.data(), text.size());
                return *this;
            }
        }
        std::memcpy(buffer_.get() + used_, text.data(), text.size());
        used_ += text.size();
        return *this;
    }
    Output& operator<<(const std::string& text) { return *this << std::string_view(text); }
    Output& operator<<(const char* text) { return *this << std::string_view(text); }
    Output& operator<<(char c) {
        if (used_ == kSize)
            Flush();
        buffer_[used_++] = c;
        return *this;
    }
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) Output& operator<<(Number n) {
        if (kSize - used_ < kDigits)
            Flush();
        used_ = static_cast<std::size_t>(std::to_chars(buffer_.get() + used_, buffer_.get() + kSize, n).ptr -
                                         buffer_.get());
        return *this;
    }

    // A piece of at most `most` bytes written straight into the buffer, with one check of room for
    // all of it: `put(at)` writes the piece from `at` on and returns where it ended. False, with
    // nothing written, when the piece may not fit in the buffer at all.
    template <class Put> bool PutUpTo(std::size_t most, Put put) {
        if (most > kSize)
            return false;
        if (kSize - used_ < most)
            Flush();
        char* const at = buffer_.get() + used_;
        used_ += static_cast<std::size_t>(put(at) - at);
        return true;
    }

    // Writes what the buffer holds.
    void Flush() {
        Write(buffer_.get(), used_);
        used_ = 0;
    }

    // True once the file could not take what was written to it (a full disk, say).
    bool Failed() const { return failed_; }

    // The most bytes a number takes.
    static constexpr std::size_t kDigits = 20; // of any 64-bit number, with its sign

private:
    static constexpr std::size_t kSize = std::size_t{64} << 10;
    void Write(const char* bytes, std::size_t n) {
        if (n > 0 && std::fwrite(bytes, 1, n, file_) != n)
            failed_ = true;
    }

    std::FILE* file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    bool failed_ = false;
};

} // namespace zv
