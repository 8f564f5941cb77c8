#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace zv {

// The tool's output gathered in a buffer and written with fwrite in pieces of 64 KiB: the index of
// a big catalogue is hundreds of thousands of lines of a few short fields each, and a call of the
// C library per field would cost more than the fields. Numbers are written with std::to_chars.
class Output {
public:
    explicit Output(std::FILE* file = stdout) : file_(file) { buffer_.reserve(kSize); }
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& operator<<(std::string_view text) {
        if (buffer_.size() + text.size() > kSize)
            Flush();
        if (text.size() >= kSize)
            Write(text);
        else
            buffer_.append(text);
        return *this;
    }
    Output& operator<<(const std::string& text) { return *this << std::string_view(text); }
    Output& operator<<(const char* text) { return *this << std::string_view(text); }
    Output& operator<<(char c) { return *this << std::string_view(&c, 1); }
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) Output& operator<<(Number n) {
        char digits[24];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, n);
        return *this << std::string_view(digits, static_cast<std::size_t>(end.ptr - digits));
    }

    // Writes what the buffer holds.
    void Flush() {
        Write(buffer_);
        buffer_.clear();
    }

    // True once the file could not take what was written to it (a full disk, say).
    bool Failed() const { return failed_; }

private:
    static constexpr std::size_t kSize = std::size_t{64} << 10;

    void Write(std::string_view bytes) {
        if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
            failed_ = true;
    }

    std::FILE* file_;
    std::string buffer_;
    bool failed_ = false;
};

} // namespace zv
