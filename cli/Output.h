#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace zv {

// Standard output gathered in a buffer and written in big pieces: the index of a big catalogue is
// hundreds of thousands of lines of a few short fields each, so a field is added without a
// library call where it can be.
class Output {
public:
    Output() : buffer_(new char[kSize]) {}
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& operator<<(std::string_view text) {
        const std::size_t n = text.size();
        if (n > kSize - used_) {
            Flush();
            if (n > kSize) {
                std::fwrite(text.data(), 1, n, stdout);
                return *this;
            }
        }
        CopyText(buffer_.get() + used_, text.data(), n);
        used_ += n;
        return *this;
    }
    Output& operator<<(char c) {
        if (used_ == kSize)
            Flush();
        buffer_[used_++] = c;
        return *this;
    }
    Output& operator<<(const char* text) { return *this << std::string_view(text); }
    Output& operator<<(std::int64_t n) {
        if (n >= 0 && n <= 9)
            return *this << static_cast<char>('0' + n);
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }
    Output& operator<<(std::uint64_t n) {
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }
    Output& operator<<(std::int32_t n) { return *this << static_cast<std::int64_t>(n); }

    void Flush() {
        if (used_ > 0)
            std::fwrite(buffer_.get(), 1, used_, stdout);
        used_ = 0;
    }

private:
    // 64 KiB is what a pipe takes in one piece; a larger buffer only waits longer for the reader.
    static constexpr std::size_t kSize = std::size_t{64} << 10;
    // Copies n bytes, 2 * sizeof(Word) >= n >= sizeof(Word), as two overlapping words.
    template <typename Word> static void CopyWords(char* to, const char* from, std::size_t n) {
        Word head, tail;
        std::memcpy(&head, from, sizeof head);
        std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
        std::memcpy(to, &head, sizeof head);
        std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
    }

    // Copies n bytes; most fields are short, and a call of the library's copy costs more than
    // copying them.
    static void CopyText(char* to, const char* from, std::size_t n) {
        if (n > 16) {
            std::memcpy(to, from, n);
        } else if (n >= 8) {
            CopyWords<std::uint64_t>(to, from, n);
        } else if (n >= 4) {
            CopyWords<std::uint32_t>(to, from, n);
        } else {
            for (std::size_t i = 0; i < n; ++i)
                to[i] = from[i];
        }
    }

    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

} // namespace zv
