#pragma once
// The two text columns of the catalogue index. A big catalogue has a few hundred thousand entries,
// and the orderings move every entry: texts held as separate strings would cost an allocation per
// entry on the build and a string move per entry on every ordering. Here a performer name is kept
// once per run in one block of bytes and referred to, and a recency code, at most ten bytes, is
// held in place; both move as a few plain bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace zv {

// Puts the elements of `column` in the given order (any array of positions): element t becomes the
// old element order[t].
template <class T, class Order> void Rearrange(std::vector<T>& column, const Order& order) {
    std::vector<T> arranged;
    arranged.reserve(order.size());
    for (const auto position : order)
        arranged.push_back(std::move(column[static_cast<std::size_t>(position)]));
    column.swap(arranged);
}

// Puts the elements of the columns (vectors of one size) in the given order where they are:
// element t becomes the old element order[t], which must be a permutation of the positions. Each
// cycle of the order is followed once for all columns together, so every element moves once and
// no memory is taken, which on a big index spares the system the first touch of a new column's
// pages. `placed` is scratch with a flag per element, made by the caller beforehand so that this
// cannot fail.
template <class Order, class... Columns>
void ArrangeInPlace(const Order& order, std::vector<bool>& placed, Columns&... columns) noexcept {
    const std::size_t n = order.size();
    placed.assign(n, false);
    for (std::size_t start = 0; start < n; ++start) {
        if (placed[start])
            continue;
        const std::tuple<typename Columns::value_type...> held{columns[start]...};
        std::size_t t = start;
        for (;;) {
            placed[t] = true;
            const auto from = static_cast<std::size_t>(order[t]);
            if (from == start)
                break;
            ((columns[t] = columns[from]), ...);
            t = from;
        }
        std::apply([&](const auto&... value) { ((columns[t] = value), ...); }, held);
    }
}

// Moves the elements [from, to) of one column to the end of another.
template <class Column> void MoveToEnd(Column& into, Column& column, std::size_t from, std::size_t to) {
    const auto begin = column.begin() + static_cast<std::ptrdiff_t>(from);
    const auto end = column.begin() + static_cast<std::ptrdiff_t>(to);
    into.insert(into.end(), std::make_move_iterator(begin), std::make_move_iterator(end));
}

// Walks a text column element by element, giving each text as a view.
template <class Column> class TextIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    TextIterator() = default;
    TextIterator(const Column* column, std::size_t i) : column_(column), i_(i) {}
    std::string_view operator*() const { return (*column_)[i_]; }
    TextIterator& operator++() {
        ++i_;
        return *this;
    }
    TextIterator operator++(int) {
        TextIterator before = *this;
        ++i_;
        return before;
    }
    bool operator==(const TextIterator& other) const { return i_ == other.i_; }

private:
    const Column* column_ = nullptr;
    std::size_t i_ = 0;
};

// Two text columns are equal when they hold the same texts in the same order.
template <class Column> bool SameTexts(const Column& a, const Column& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Texts of any length in one block of bytes; every element refers to its bytes. An element may
// share the bytes of the one before it, as the further recency groups of a run share its name.
// A view handed out stays valid until the next element is added.
class PooledTexts {
public:
    struct Ref {
        std::uint64_t at = 0;
        std::uint64_t size = 0;
        bool operator==(const Ref&) const = default;
    };

    std::size_t size() const { return refs_.size(); }
    bool empty() const { return refs_.empty(); }
    std::string_view operator[](std::size_t i) const { return View(refs_[i]); }
    std::string_view back() const { return View(refs_.back()); }
    TextIterator<PooledTexts> begin() const { return {this, 0}; }
    TextIterator<PooledTexts> end() const { return {this, size()}; }
    bool operator==(const PooledTexts& other) const { return SameTexts(*this, other); }
    // Where element i's bytes lie: two elements with the same Ref hold the same text.
    const Ref& RefOf(std::size_t i) const { return refs_[i]; }

    void push_back(std::string_view text) {
        refs_.push_back({bytes_.size(), text.size()});
        bytes_.append(text);
    }
    // Adds an element with the text of the last one, sharing its bytes.
    void PushSameAsLast() { refs_.push_back(refs_.back()); }

    void clear() {
        refs_.clear();
        bytes_.clear();
    }
    void reserve(std::size_t elements, std::size_t textBytes) {
        refs_.reserve(elements);
        bytes_.reserve(textBytes);
    }
    void SwapElements(std::size_t i, std::size_t j) { std::swap(refs_[i], refs_[j]); }
    // Keeps the first n elements, and the bytes they refer to.
    void Truncate(std::size_t n) {
        if (n >= refs_.size())
            return;
        refs_.resize(n);
        std::uint64_t used = 0;
        for (const Ref& r : refs_)
            used = std::max(used, r.at + r.size);
        bytes_.resize(static_cast<std::size_t>(used));
    }

    // Appends the elements [from, to) of another column, copying the bytes they refer to.
    void AppendFrom(const PooledTexts& other, std::size_t from, std::size_t to) {
        if (from >= to)
            return;
        std::uint64_t low = other.refs_[from].at;
        std::uint64_t high = low;
        for (std::size_t i = from; i < to; ++i) {
            low = std::min(low, other.refs_[i].at);
            high = std::max(high, other.refs_[i].at + other.refs_[i].size);
        }
        const std::uint64_t base = bytes_.size();
        bytes_.append(other.bytes_, static_cast<std::size_t>(low), static_cast<std::size_t>(high - low));
        // Written through a pointer rather than pushed one by one: a test of room for every
        // element would keep the loop from copying several at a time.
        const std::size_t start = refs_.size();
        refs_.resize(start + (to - from));
        Ref* out = refs_.data() + start;
        const Ref* in = other.refs_.data();
        const std::uint64_t shift = base - low;
        for (std::size_t i = from; i < to; ++i)
            *out++ = {in[i].at + shift, in[i].size};
    }

    // Where each element's bytes lie, in element order, for putting the elements in a new order
    // (ArrangeInPlace); the bytes stay where they are.
    std::vector<Ref>& Elements() { return refs_; }

private:
    std::string_view View(const Ref& r) const {
        return std::string_view(bytes_.data() + r.at, static_cast<std::size_t>(r.size));
    }

    std::vector<Ref> refs_;
    std::string bytes_;
};

// Texts of at most ten bytes, each held in place. A longer text keeps its first ten bytes; the
// index puts only recency codes here, which are cut to ten bytes where they are read.
class ShortTexts {
public:
    static constexpr std::size_t kCapacity = 10;

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::string_view operator[](std::size_t i) const { return items_[i].View(); }
    std::string_view back() const { return items_.back().View(); }
    TextIterator<ShortTexts> begin() const { return {this, 0}; }
    TextIterator<ShortTexts> end() const { return {this, size()}; }
    bool operator==(const ShortTexts& other) const { return SameTexts(*this, other); }

    // Element i's bytes as numbers: its first eight bytes, the two after them (bytes past its end
    // are zero) and its size. Equal words mean equal texts.
    struct Words {
        std::uint64_t head;
        std::uint16_t tail;
        std::uint8_t size;
    };
    // A text as the words of an element that holds it.
    static Words Pack(std::string_view text) {
        char bytes[kCapacity] = {};
        const std::size_t size = std::min(text.size(), kCapacity);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = text[i];
        Words words;
        std::memcpy(&words.head, bytes, sizeof words.head);
        std::memcpy(&words.tail, bytes + sizeof words.head, sizeof words.tail);
        words.size = static_cast<std::uint8_t>(size);
        return words;
    }

    void push_back(std::string_view text) { push_back(Pack(text)); }
    // Adds the text of these words: the index build has the recency codes packed already.
    void push_back(const Words& words) {
        Item item;
        std::memcpy(item.bytes, &words.head, sizeof words.head);
        std::memcpy(item.bytes + sizeof words.head, &words.tail, sizeof words.tail);
        item.size = words.size;
        items_.push_back(item);
    }

    void clear() { items_.clear(); }
    void reserve(std::size_t elements) { items_.reserve(elements); }
    void SwapElements(std::size_t i, std::size_t j) { std::swap(items_[i], items_[j]); }
    // Keeps the first n elements.
    void Truncate(std::size_t n) {
        if (n < items_.size())
            items_.resize(n);
    }
    void AppendFrom(const ShortTexts& other, std::size_t from, std::size_t to) {
        items_.insert(items_.end(), other.items_.begin() + static_cast<std::ptrdiff_t>(from),
                      other.items_.begin() + static_cast<std::ptrdiff_t>(to));
    }
    // The elements themselves, for putting them in a new order (ArrangeInPlace).
    auto& Elements() { return items_; }

private:
    struct Item {
        char bytes[kCapacity];
        std::uint8_t size;
        std::string_view View() const { return std::string_view(bytes, size); }
    };

    std::vector<Item> items_;
};

} // namespace zv
