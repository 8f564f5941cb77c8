#pragma once
// The text columns of the catalogue index. A big catalogue has a few hundred thousand entries, and
// the orderings move every entry: texts held as separate strings would cost an allocation per entry
// on the build and a string move per entry on every ordering. Here the entries refer to texts kept
// in one block of bytes, and the texts that many entries share (a run's performer name, a file's
// recency codes) are kept once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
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

// A column of texts whose elements refer to texts numbered in the order they were added, the bytes
// of all texts in one block. The index adds a performer name once per run and a recency code once
// per file and first ten bytes of a line, and every further element of the run or with those bytes
// takes the number of its text: an element is four bytes, an ordering moves four bytes, and it
// compares the texts, which are far fewer than the elements, instead of the elements' texts.
class TextColumn {
public:
    using Number = std::uint32_t;

    std::size_t size() const { return numbers_.size(); }
    bool empty() const { return numbers_.empty(); }
    std::string_view operator[](std::size_t i) const { return Text(numbers_[i]); }
    std::string_view back() const { return Text(numbers_.back()); }
    TextIterator<TextColumn> begin() const { return {this, 0}; }
    TextIterator<TextColumn> end() const { return {this, size()}; }
    // Equal when they hold the same texts in the same order, however numbered.
    bool operator==(const TextColumn& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

    // The number of element i's text.
    Number NumberOf(std::size_t i) const { return numbers_[i]; }
    // The texts by number. Two numbers may stand for equal texts.
    std::size_t TextCount() const { return ends_.size(); }
    std::string_view Text(Number number) const {
        const std::size_t from = number > 0 ? ends_[number - 1] : 0;
        return std::string_view(bytes_.data() + from, ends_[number] - from);
    }

    // Adds a text and gives its number, for elements to come.
    Number AddText(std::string_view text) {
        ends_.push_back(bytes_.size() + text.size());
        try {
            bytes_.append(text);
        } catch (...) {
            ends_.pop_back();
            throw;
        }
        return static_cast<Number>(ends_.size() - 1);
    }
    // Adds an element with a text of its own.
    void push_back(std::string_view text) { numbers_.push_back(AddText(text)); }
    // Adds an element with a text that AddText gave.
    void PushNumber(Number number) { numbers_.push_back(number); }
    // Adds an element with the text of the last one.
    void PushSameAsLast() { numbers_.push_back(numbers_.back()); }

    void clear() {
        numbers_.clear();
        ends_.clear();
        bytes_.clear();
    }
    void reserve(std::size_t elements) { numbers_.reserve(elements); }
    // Room for that many texts of that many bytes in all.
    void ReserveTexts(std::size_t texts, std::size_t bytes) {
        ends_.reserve(texts);
        bytes_.reserve(bytes);
    }
    void SwapElements(std::size_t i, std::size_t j) { std::swap(numbers_[i], numbers_[j]); }
    // Keeps the first n elements, and the texts up to the last one they use.
    void Truncate(std::size_t n);
    // Appends all elements of another column, with its texts.
    void Append(const TextColumn& other);

    // A column of no elements that holds the given texts, numbered in their order.
    static TextColumn OfTexts(const std::vector<std::string_view>& texts);
    // Holds the texts of `other` from now on instead of its own, and `other` this column's: the
    // caller has given every element the number of its text there.
    void TakeTexts(TextColumn& other) noexcept {
        ends_.swap(other.ends_);
        bytes_.swap(other.bytes_);
    }

    // The numbers of the elements, for putting them in a new order.
    std::vector<Number>& Elements() { return numbers_; }

private:
    std::vector<Number> numbers_;
    std::vector<std::size_t> ends_; // text k ends at ends_[k] in bytes_, and starts where k - 1 ends
    std::string bytes_;
};

} // namespace zv
