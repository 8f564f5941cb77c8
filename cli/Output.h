#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace zv {

// Standard output gathered in a buffer and written in big pieces: the index of a big catalogue is
// hundreds of thousands of lines of a few short fields each. Every statement `out << a << b ...`
// writes through a Cursor that holds the write position for the whole statement and hands it back
// at its end, so that the position stays in a register instead of going through memory after
// every field; a field is added without a library call where it can be.
class Output {
public:
    class Cursor;

    // An output that keeps its text in memory instead of writing it: its buffer grows as needed.
    // WriteKept writes the text and empties it again.
    struct Keep {};
    explicit Output(Keep)
        : buffer_(new char[kSize]), at_(buffer_.get()), end_(buffer_.get() + kSize), keep_(true) {}

    Output() : buffer_(new char[kSize]), at_(buffer_.get()), end_(buffer_.get() + kSize) {
#if defined(F_SETPIPE_SZ)
        // When standard output is a pipe, a larger one lets the reader take one piece while the
        // next is being written, instead of every write waiting for the reader. Where it cannot
        // grow, it stays as it is.
        fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipeSize);
#endif
    }
    ~Output() {
        if (!keep_)
            Flush();
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    template <typename T> Cursor operator<<(const T& value);

    // True once standard output could not take what was written to it (a full disk, say).
    static bool Failed() {
        return FailedFlag().load(std::memory_order_relaxed);
    }

    void Flush() {
        if (keep_) {
            Grow();
            return;
        }
        WriteKept();
    }

    // What the buffer holds: all that a keeping output was given since it was last written.
    std::string_view Kept() const {
        return std::string_view(buffer_.get(), static_cast<std::size_t>(at_ - buffer_.get()));
    }

    // Writes what the buffer holds to standard output and empties it. Outputs on several threads
    // may write by turns; the C library's buffer for standard output must then be empty.
    void WriteKept() {
        Put(buffer_.get(), static_cast<std::size_t>(at_ - buffer_.get()));
        at_ = buffer_.get();
    }

    // For lines of many short fields, written with one check of room for all of them: the place
    // for a line of at most n bytes, which the caller fills with the Put functions below and hands
    // back with LineEnd. A line longer than the buffer (a name of any length) makes it grow.
    char* LineRoom(std::size_t n) {
        if (!MakeRoom(n)) {
            while (static_cast<std::size_t>(end_ - at_) < n)
                Grow();
        }
        return at_;
    }
    void LineEnd(char* end) {
        at_ = end;
    }
    // Where the room that LineRoom gave ends: a caller may write several lines into it, each checked
    // against this end, before it hands the room back.
    char* RoomEnd() const {
        return end_;
    }

    // Writes the text at `to` and returns its end.
    static char* PutText(char* to, std::string_view text) {
        CopyText(to, text.data(), text.size());
        return to + text.size();
    }
    // Writes the n bytes at `from` at `to` and returns their end, where 32 bytes can be read from
    // `from` and the line's room has 32 bytes to spare: a short text then goes as two pieces of 16
    // bytes whatever its length, without a test of the length that would guess wrong from line to
    // line.
    static char* PutTextWithSlack(char* to, const char* from, std::size_t n, std::size_t readable) {
        if (n <= 32 && readable >= 32) {
            CopyWords<Word128>(to, from, 32);
            return to + n;
        }
        return PutText(to, std::string_view(from, n));
    }
    // Writes the first n <= 10 of the ten bytes `head` and `tail` hold.
    static char* PutTenBytes(char* to, std::uint64_t head, std::uint16_t tail, std::size_t n) {
        std::memcpy(to, &head, sizeof head);
        std::memcpy(to + sizeof head, &tail, sizeof tail);
        return to + n;
    }
    // Writes n in decimal at `to` (room for 20 digits) and returns its end.
    static char* PutNumber(char* to, std::uint64_t n) {
        if (n < 10) {
            *to = static_cast<char>('0' + n);
            return to + 1;
        }
        if (n < 100000000)
            return PutUpToEightDigits(to, static_cast<std::uint32_t>(n));
        return PutDecimal(to, n);
    }

    // A number that counts up by one, written without a division: the index's entries are
    // numbered one after the other. Below 10^8 its eight decimal digits are the bytes of one word,
    // the last digit in the lowest byte, each held as the digit plus 0xF6, so that adding 1 carries
    // from digit to digit by itself (9 + 0xF6 is 0xFF); the digits it passed over, now 0x00, get
    // their 0xF6 back. From 10^8 on it is written as any number.
    class Counter {
    public:
        explicit Counter(std::uint64_t start) : value_(start) {
            std::uint64_t n = start % kLimit;
            for (int i = 0; i < 8; ++i, n /= 10)
                digits_ |= (n % 10 + kBias) << (8 * i);
            while (next_ <= start && length_ < 8) {
                ++length_;
                next_ *= 10;
            }
        }
        std::uint64_t Value() const { return value_; }

        void Next() {
            ++value_;
            const std::uint64_t raised = digits_ + 1;
            const int passed = std::countr_zero(raised) / 8; // digits that went from 9 to 0
            const std::uint64_t refill = passed == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * passed);
            digits_ = raised | (kBiasInEveryByte & refill);
            if (value_ == next_) {
                ++length_;
                next_ *= 10;
            }
        }

        // Writes the number at `to` (room for 20 digits) and returns its end.
        char* Put(char* to) const {
            if constexpr (std::endian::native == std::endian::little) {
                if (value_ < kLimit) {
                    // '0' + digit is digit + 0xF6 - 0xC6 in every byte, none of which borrows; the
                    // first digit goes to the lowest byte, the leading zeros are shifted out.
                    const std::uint64_t text =
                        __builtin_bswap64(digits_ - 0xC6C6C6C6C6C6C6C6u) >> (8 * (8 - length_));
                    std::memcpy(to, &text, sizeof text);
                    return to + length_;
                }
            }
            return PutNumber(to, value_);
        }

    private:
        static constexpr std::uint64_t kLimit = 100000000;
        static constexpr std::uint64_t kBias = 0xF6;
        static constexpr std::uint64_t kBiasInEveryByte = 0xF6F6F6F6F6F6F6F6u;
        std::uint64_t value_;
        std::uint64_t digits_ = 0;
        int length_ = 1;          // of the number, while below 10^8
        std::uint64_t next_ = 10; // the next number with one more digit
    };

    class Cursor {
    public:
        explicit Cursor(Output& out) : out_(&out), at_(out.at_), end_(out.end_) {}
        Cursor(Cursor&& other) noexcept : out_(other.out_), at_(other.at_), end_(other.end_) {
            other.out_ = nullptr;
        }
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;
        Cursor& operator=(Cursor&&) = delete;
        ~Cursor() {
            if (out_ != nullptr)
                out_->at_ = at_;
        }

        Cursor& operator<<(std::string_view text) {
            const std::size_t n = text.size();
            if (n > Room()) {
                out_->at_ = at_;
                const bool room = out_->MakeRoom(n);
                at_ = out_->at_;
                end_ = out_->end_;
                if (!room) { // longer than the whole buffer: straight out after what is there
                    Put(text.data(), n);
                    return *this;
                }
            }
            CopyText(at_, text.data(), n);
            at_ += n;
            return *this;
        }
        Cursor& operator<<(const char* text) { return *this << std::string_view(text); }
        Cursor& operator<<(char c) {
            if (Room() == 0)
                Flush();
            *at_++ = c;
            return *this;
        }
        Cursor& operator<<(std::uint64_t n) {
            if (Room() < kMaxDigits)
                Flush();
            if (n < 10) { // run openers, numbers of list files
                *at_++ = static_cast<char>('0' + n);
            } else if (n < 100) {
                std::memcpy(at_, Pairs().data() + 2 * n, 2);
                at_ += 2;
            } else {
                at_ = PutDecimal(at_, n);
            }
            return *this;
        }
        Cursor& operator<<(std::int64_t n) {
            if (n < 0) {
                *this << '-';
                return *this << (std::uint64_t{0} - static_cast<std::uint64_t>(n));
            }
            return *this << static_cast<std::uint64_t>(n);
        }
        Cursor& operator<<(std::int32_t n) { return *this << static_cast<std::int64_t>(n); }

    private:
        std::size_t Room() const { return static_cast<std::size_t>(end_ - at_); }
        void Flush() {
            out_->at_ = at_;
            out_->Flush();
            at_ = out_->at_;
            end_ = out_->end_;
        }

        Output* out_;
        char* at_;
        char* end_;
    };

private:
    // Writes straight to standard output, after anything the C library holds for it: through the
    // library, a piece larger than its buffer would go out as two writes.
    static void Put(const char* text, std::size_t n) {
        std::fflush(stdout);
        while (n > 0) {
            const ssize_t written = write(STDOUT_FILENO, text, n);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                FailedFlag().store(true, std::memory_order_relaxed); // nothing more can go out
                return;
            }
            text += written;
            n -= static_cast<std::size_t>(written);
        }
    }

    static std::atomic<bool>& FailedFlag() {
        static std::atomic<bool> failed{false};
        return failed;
    }

    // 64 KiB is what a pipe takes in one piece; a larger buffer only waits longer for the reader.
    static constexpr std::size_t kSize = std::size_t{64} << 10;
    static constexpr std::size_t kMaxDigits = 20; // of a 64-bit number
    static constexpr int kPipeSize = 1 << 20;

    struct Word128 {
        std::uint64_t low, high;
    };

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
        if (n > 64) {
            std::memcpy(to, from, n);
        } else if (n >= 16) {
            // Performer names: 16-byte pieces, the last one overlapping the one before.
            for (std::size_t i = 0; i + 16 < n; i += 16)
                CopyWords<Word128>(to + i, from + i, 16);
            CopyWords<Word128>(to + n - 16, from + n - 16, 16);
        } else if (n >= 8) {
            CopyWords<std::uint64_t>(to, from, n);
        } else if (n >= 4) {
            CopyWords<std::uint32_t>(to, from, n);
        } else {
            for (std::size_t i = 0; i < n; ++i)
                to[i] = from[i];
        }
    }

    // Writes n in decimal from `to` on; returns the end. Kept out of line, so that the cursor's
    // statements around it stay small enough to be inlined.
    [[gnu::noinline]] static char* PutDecimal(char* to, std::uint64_t n) {
        if (n < 100000000) // offsets and entry numbers: eight digits at most
            return PutUpToEightDigits(to, static_cast<std::uint32_t>(n));
        char digits[kMaxDigits];
        char* from = n <= UINT32_MAX ? DigitsBefore(digits + kMaxDigits, static_cast<std::uint32_t>(n))
                                     : DigitsBefore(digits + kMaxDigits, n);
        const auto length = static_cast<std::size_t>(digits + kMaxDigits - from);
        CopyText(to, from, length);
        return to + length;
    }

    // n < 10^8, in eight digits whose four pairs do not wait for one another, put together in a
    // register and written as one word without the leading zeros (the first byte that is not '0',
    // found in the eight as one number). The word is written whole: the caller has room for 8
    // bytes. Digits built in memory and read back as a word would wait for the small writes.
    static char* PutUpToEightDigits(char* to, std::uint32_t n) {
        const std::uint32_t high = n / 10000;
        const std::uint32_t low = n % 10000;
        if constexpr (std::endian::native == std::endian::little) {
            const std::uint64_t word = Pair(high / 100) | Pair(high % 100) << 16 | Pair(low / 100) << 32 |
                                       Pair(low % 100) << 48;         // the first digit in the lowest byte
            const std::uint64_t notZero = word ^ 0x3030303030303030u; // '0' in every byte
            const std::size_t zeros = n == 0 ? 7 : static_cast<std::size_t>(std::countr_zero(notZero) / 8);
            const std::uint64_t digits = word >> (8 * zeros);
            std::memcpy(to, &digits, sizeof digits);
            return to + 8 - zeros;
        } else {
            char* end = DigitsBefore(to + 8, n);
            const auto length = static_cast<std::size_t>(to + 8 - end);
            std::memmove(to, end, length);
            return to + length;
        }
    }

    // The two characters of 0 to 99 as a number, the first one in the lower byte.
    static std::uint64_t Pair(std::uint32_t n) {
        std::uint16_t pair;
        std::memcpy(&pair, Pairs().data() + 2 * n, sizeof pair);
        return pair;
    }

    // "00" to "99", two characters each.
    static const std::array<char, 200>& Pairs() {
        static constexpr std::array<char, 200> kPairs = [] {
            std::array<char, 200> pairs{};
            for (int i = 0; i < 100; ++i) {
                pairs[2 * i] = static_cast<char>('0' + i / 10);
                pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
            }
            return pairs;
        }();
        return kPairs;
    }

    // Writes n in decimal so that it ends right before `end`, two digits at a time (in 32 bits
    // when it fits, which is faster); returns where it starts.
    template <typename Number> static char* DigitsBefore(char* end, Number n) {
        const std::array<char, 200>& kPairs = Pairs();
        char* at = end;
        while (n >= 100) {
            const Number rest = n / 100;
            at -= 2;
            std::memcpy(at, kPairs.data() + 2 * (n - rest * 100), 2);
            n = rest;
        }
        if (n >= 10) {
            at -= 2;
            std::memcpy(at, kPairs.data() + 2 * n, 2);
        } else {
            *--at = static_cast<char>('0' + n);
        }
        return at;
    }

    // Room for n more bytes in the buffer: what it holds is written first, or a keeping output
    // grows. False when n bytes do not fit an output that writes even once its buffer is empty.
    bool MakeRoom(std::size_t n) {
        if (static_cast<std::size_t>(end_ - at_) >= n)
            return true;
        if (!keep_) {
            WriteKept();
            return n <= kSize;
        }
        while (static_cast<std::size_t>(end_ - at_) < n)
            Grow();
        return true;
    }

    // Doubles the room of a keeping output.
    void Grow() {
        const auto used = static_cast<std::size_t>(at_ - buffer_.get());
        const std::size_t room = 2 * static_cast<std::size_t>(end_ - buffer_.get());
        std::unique_ptr<char[]> bigger(new char[room]);
        std::memcpy(bigger.get(), buffer_.get(), used);
        buffer_ = std::move(bigger);
        at_ = buffer_.get() + used;
        end_ = buffer_.get() + room;
    }

    std::unique_ptr<char[]> buffer_;
    char* at_;  // where the next byte goes
    char* end_; // end of the buffer
    bool keep_ = false;
};

template <typename T> Output::Cursor Output::operator<<(const T& value) {
    Cursor cursor(*this);
    cursor << value;
    return cursor;
}

} // namespace zv
