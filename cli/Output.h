#pragma once

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace zv {

// Standard output gathered in a large buffer and written in big pieces: the index of a big
// catalogue is hundreds of thousands of lines.
class Output {
public:
    Output() : buffer_(kSize) {}
    ~Output() { Flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& operator<<(std::string_view text) {
        if (text.size() > kSize - used_) {
            Flush();
            if (text.size() > kSize) {
                std::fwrite(text.data(), 1, text.size(), stdout);
                return *this;
            }
        }
        std::memcpy(buffer_.data() + used_, text.data(), text.size());
        used_ += text.size();
        return *this;
    }
    Output& operator<<(char c) { return *this << std::string_view(&c, 1); }
    Output& operator<<(const char* text) { return *this << std::string_view(text); }
    Output& operator<<(std::int64_t n) {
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
            std::fwrite(buffer_.data(), 1, used_, stdout);
        used_ = 0;
    }

private:
    static constexpr std::size_t kSize = std::size_t{1} << 20;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

} // namespace zv
