/*
 * Cuts, joins and builds text columns so that each element's number still finds its text through
 * the end offsets into the shared bytes.
 */
#include "catalogue/IndexColumns.h"

#include <algorithm>

namespace zv {

void TextColumn::Truncate(std::size_t n) {
    // Texts added beyond those in use stay in this case.
    if (n >= numbers_.size())
        return;
    numbers_.resize(n);
    std::size_t texts = 0;
    // Numbers need not ascend, so the highest one decides: elements 0 and 2 keep three texts, as
    // dropping the unused text 1 would renumber text 2.
    for (Number number : numbers_)
        texts = std::max<std::size_t>(texts, std::size_t{number} + 1);
    if (texts < ends_.size()) {
        bytes_.resize(texts > 0 ? ends_[texts - 1] : 0);
        ends_.resize(texts);
    }
}

void TextColumn::Append(const TextColumn& other) {
    // Text k of the other column becomes text first + k here.
    const auto first = static_cast<Number>(ends_.size());
    // Taken before the bytes grow: with 5 bytes here, an end of 3 there becomes 8.
    const std::size_t base = bytes_.size();
    ends_.reserve(ends_.size() + other.ends_.size());
    numbers_.reserve(numbers_.size() + other.numbers_.size());
    bytes_.append(other.bytes_);
    for (const std::size_t end : other.ends_)
        ends_.push_back(base + end);
    for (const Number number : other.numbers_)
        numbers_.push_back(first + number);
}

TextColumn TextColumn::OfTexts(const std::vector<std::string_view>& texts) {
    TextColumn column;
    std::size_t bytes = 0;
    for (const std::string_view text : texts)
        bytes += text.size();
    column.ReserveTexts(texts.size(), bytes);
    for (const std::string_view text : texts)
        column.AddText(text);
    return column;
}

} // namespace zv
