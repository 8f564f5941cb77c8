#pragma once
// The first step of the index orders: the distinct keys of a column (performer names or recency
// codes) numbered in the order they first appear, and the helpers that compare and hash keys a
// word at a time.

#include "catalogue/IndexColumns.h"
#include "catalogue/RunTime.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zv::order {

using Position = std::int32_t;

template <bool IgnoreCase> bool SameKey(std::string_view a, std::string_view b) {
    return IgnoreCase ? EqualNoCase(a, b) : a == b;
}

template <bool IgnoreCase> int CompareKeys(std::string_view a, std::string_view b) {
    return IgnoreCase ? CompareNoCase(a, b) : CompareBytes(a, b);
}

// A-Z raised to a-z in all eight bytes of a word at once (when case is ignored): a byte gains 0x20
// when it lies in 'A'..'Z'.
template <bool IgnoreCase> std::uint64_t FoldWord(std::uint64_t word) {
    if (!IgnoreCase)
        return word;
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    std::uint64_t low = word & (0x7F * kOnes);
    std::uint64_t atLeastA = low + (0x80 - 'A') * kOnes;
    std::uint64_t pastZ = low + (0x80 - 'Z' - 1) * kOnes;
    std::uint64_t upper = atLeastA & ~pastZ & ~word & (0x80 * kOnes);
    return word | upper >> 2;
}

template <class Word> Word Load(const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Up to eight bytes of the key from `from` on, as they lie in memory, zero-padded, folded.
template <bool IgnoreCase> std::uint64_t KeyWord(std::string_view key, std::size_t from) {
    if (key.size() >= from + 8)
        return FoldWord<IgnoreCase>(Load<std::uint64_t>(key.data() + from));
    unsigned char bytes[8] = {};
    if (key.size() > from)
        std::copy(key.begin() + static_cast<std::ptrdiff_t>(from), key.end(), bytes);
    return FoldWord<IgnoreCase>(Load<std::uint64_t>(reinterpret_cast<const char*>(bytes)));
}

// Eight bytes of the key from `from` on as a number that orders as the bytes do.
template <bool IgnoreCase> std::uint64_t KeyHead(std::string_view key, std::size_t from) {
    std::uint64_t word = KeyWord<IgnoreCase>(key, from);
    return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
}

// Numbers the distinct keys (spellings that differ only in case count as one key when case is
// ignored) in the order they first appear. The first spelling of each key is copied into one
// block, so that a lookup compares against nearby bytes rather than against a string somewhere in
// the index.
template <bool IgnoreCase> class DistinctKeys {
public:
    DistinctKeys() { Grow(1024); }

    // The number of the key; a new key gets the next number.
    Position NumberOf(std::string_view key) { return NumberOf(key, Hash(key)); }
    // The same, with the key's Hash worked out already.
    Position NumberOf(std::string_view key, std::uint64_t hash) {
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        for (std::size_t s = hash & mask_;; s = (s + 1) & mask_) {
            Slot& slot = slots_[s];
            if (slot.number < 0) {
                const auto number = static_cast<Position>(hashes_.size());
                slot = Slot{tag, number};
                hashes_.push_back(hash);
                starts_.push_back(text_.size());
                text_.append(key);
                if (hashes_.size() * 2 > slots_.size())
                    Grow(slots_.size() * 2);
                return number;
            }
            if (slot.tag == tag && SameKey<IgnoreCase>(Spelling(slot.number), key))
                return slot.number;
        }
    }

    Position Count() const { return static_cast<Position>(hashes_.size()); }

    // The first spelling of key number k.
    std::string_view Spelling(Position k) const {
        std::size_t end = static_cast<std::size_t>(k) + 1 < starts_.size() ? starts_[k + 1] : text_.size();
        return std::string_view(text_).substr(starts_[k], end - starts_[k]);
    }

    // Reads the key in whole words: eight bytes at a time, the last eight overlapping the word
    // before; a shorter key as two overlapping halves, or its first, middle and last byte.
    static std::uint64_t Hash(std::string_view key) {
        const char* data = key.data();
        const std::size_t size = key.size();
        std::uint64_t hash = size;
        auto mix = [&hash](std::uint64_t word) {
            hash = (hash ^ FoldWord<IgnoreCase>(word)) * 0x9E3779B97F4A7C15ull;
            hash ^= hash >> 32;
        };
        if (size >= 8) {
            for (std::size_t from = 0; from + 8 < size; from += 8)
                mix(Load<std::uint64_t>(data + from));
            mix(Load<std::uint64_t>(data + size - 8));
        } else if (size >= 4) {
            mix(Load<std::uint32_t>(data) | std::uint64_t{Load<std::uint32_t>(data + size - 4)} << 32);
        } else if (size > 0) {
            auto byte = [data](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(data[i])}; };
            mix(byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16);
        }
        // Spread every input bit over the low bits, which pick the slot.
        hash *= 0xFF51AFD7ED558CCDull;
        return hash ^ (hash >> 33);
    }

private:
    struct Slot {
        std::uint32_t tag = 0; // the upper half of the key's hash
        Position number = -1;
    };

    void Grow(std::size_t size) {
        slots_.assign(size, Slot{});
        mask_ = size - 1;
        for (Position k = 0; k < Count(); ++k) {
            std::size_t s = hashes_[k] & mask_;
            while (slots_[s].number >= 0)
                s = (s + 1) & mask_;
            slots_[s] = Slot{static_cast<std::uint32_t>(hashes_[k] >> 32), k};
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::vector<std::uint64_t> hashes_; // by key number
    std::vector<std::size_t> starts_;   // where each key's spelling starts in text_
    std::string text_;
};

// Numbers the distinct performer names: NumberOf(keys, p) is the number of the name at p, a new
// one for a name not met before. Neighbours often share their name; names shared within a run are
// seen to be equal without reading them.
template <bool IgnoreCase> class NameNumbers {
public:
    Position NumberOf(const PooledTexts& keys, Position p) {
        return Numbered(p, distinct_.NumberOf(keys[p]));
    }
    // The names are hashed a batch at a time before any is looked up: the hashes of different
    // names do not wait for one another, while a lookup waits for its hash.
    template <class Numbers>
    void NumberRange(const PooledTexts& keys, Position from, Position to, Numbers& numberOf) {
        constexpr Position kBatch = 32;
        std::uint64_t hashes[kBatch];
        for (Position begin = from; begin < to; begin += kBatch) {
            const Position end = std::min(to, begin + kBatch);
            for (Position p = begin; p < end; ++p) {
                if (!SharesBefore(keys, from, p))
                    hashes[p - begin] = DistinctKeys<IgnoreCase>::Hash(keys[p]);
            }
            for (Position p = begin; p < end; ++p) {
                numberOf[p] = SharesBefore(keys, from, p)
                                  ? numberOf[p - 1]
                                  : Numbered(p, distinct_.NumberOf(keys[p], hashes[p - begin]));
            }
        }
    }
    // The first position of every number.
    const std::vector<Position>& Firsts() const { return firsts_; }

private:
    // Whether the name at p shares its bytes with the one before it, within [from, ...).
    static bool SharesBefore(const PooledTexts& keys, Position from, Position p) {
        return p > from && keys.RefOf(p) == keys.RefOf(p - 1);
    }
    Position Numbered(Position p, Position number) {
        if (number == static_cast<Position>(firsts_.size()))
            firsts_.push_back(p);
        return number;
    }

    DistinctKeys<IgnoreCase> distinct_;
    std::vector<Position> firsts_;
};

// Numbers the distinct recency codes. A code is at most ten bytes: each is folded into two
// numbers, and the distinct ones are told apart by those numbers alone, in a small table, without
// comparing any text.
template <bool IgnoreCase> class CodeNumbers {
public:
    CodeNumbers() : slots_(64) {}

    Position NumberOf(const ShortTexts& keys, Position p) {
        const ShortTexts::Words words = keys.WordsOf(static_cast<std::size_t>(p));
        const std::uint64_t head = FoldWord<IgnoreCase>(words.head);
        const std::uint32_t rest = static_cast<std::uint32_t>(FoldWord<IgnoreCase>(words.tail) & 0xFFFF) |
                                   std::uint32_t{words.size} << 16;
        std::size_t s = SlotOf(head, rest);
        while (slots_[s].number >= 0 && (slots_[s].head != head || slots_[s].rest != rest))
            s = (s + 1) & (slots_.size() - 1);
        if (slots_[s].number >= 0)
            return slots_[s].number;
        const auto number = static_cast<Position>(firsts_.size());
        slots_[s] = Slot{head, rest, number};
        firsts_.push_back(p);
        if (firsts_.size() * 2 > slots_.size())
            Grow();
        return number;
    }
    template <class Numbers>
    void NumberRange(const ShortTexts& keys, Position from, Position to, Numbers& numberOf) {
        for (Position p = from; p < to; ++p)
            numberOf[p] = NumberOf(keys, p);
    }
    const std::vector<Position>& Firsts() const { return firsts_; }

private:
    struct Slot {
        std::uint64_t head = 0;
        std::uint32_t rest = 0; // tail and size
        Position number = -1;
    };

    // A product carries every bit of its factor into its top bits, and only there: the codes of
    // a catalogue differ in their high bytes. The top bits pick the slot.
    std::size_t SlotOf(std::uint64_t head, std::uint32_t rest) const {
        const std::uint64_t mixed = (head ^ std::uint64_t{rest} << 32 ^ rest) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> shift_);
    }
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        --shift_;
        for (const Slot& slot : old) {
            if (slot.number < 0)
                continue;
            std::size_t s = SlotOf(slot.head, slot.rest);
            while (slots_[s].number >= 0)
                s = (s + 1) & (slots_.size() - 1);
            slots_[s] = slot;
        }
    }

    std::vector<Slot> slots_;
    int shift_ = 64 - 6; // 64 slots
    std::vector<Position> firsts_;
};

} // namespace zv::order
