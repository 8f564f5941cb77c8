/*
 * Keeps the chosen songs in one vector beside running totals that follow the edits and are not
 * summed afresh. Appending and removing adjust the totals entry by entry, while reordering leaves
 * them alone. The methods that move whole entries out and in serve the undoing of edits; apart
 * from TakeMarked they leave the totals to the caller, who restores them with SetTotals. Positions
 * must lie within the entries, and a vector of marks must cover every one of them.
 */
#include "selection/Selection.h"

#include "base/RunTime.h"
#include "catalogue/IndexColumns.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace zv {

void Selection::Clear() {
    entries_.clear();
    totalMb_ = 0.0f;
    totalSeconds_ = 0;
}

namespace {

// The totals after one more entry of this size and duration: the sum is formed in double
// precision and stored rounded to single precision.
void AddTo(float& totalMb, std::int32_t& totalSeconds, const SelectionEntry& entry) {
    totalSeconds = AddSeconds(totalSeconds, entry.durationSeconds);
    totalMb = static_cast<float>(static_cast<double>(entry.sizeMb) + static_cast<double>(totalMb));
}

// Not an exact inverse of AddTo, since each result is rounded to float: 16777216 plus 1 stays
// 16777216, and taking 1 off again gives 16777215. Restoring an earlier state therefore needs its
// saved totals.
void SubtractFrom(float& totalMb, std::int32_t& totalSeconds, const SelectionEntry& entry) {
    totalMb = static_cast<float>(static_cast<double>(totalMb) - static_cast<double>(entry.sizeMb));
    totalSeconds = SubtractSeconds(totalSeconds, entry.durationSeconds);
}

} // namespace

void Selection::Append(std::string_view performer, std::string_view title, std::string_view recencyCode,
                       std::string_view songKey, float sizeMb, std::int32_t durationSeconds) {
    entries_.push_back(SelectionEntry{std::string(performer), std::string(title), std::string(recencyCode),
                                      std::string(songKey), sizeMb, durationSeconds});
    AddTo(totalMb_, totalSeconds_, entries_.back());
}

// The totals are passed in because subtracting the dropped entries could leave a rounding
// difference. A count at or above the present size drops nothing, but the totals are still set.
void Selection::TruncateTo(std::int32_t count, float totalMb, std::int32_t totalSeconds) {
    const auto n = static_cast<std::size_t>(count);
    if (entries_.size() > n)
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(n), entries_.end());
    totalMb_ = totalMb;
    totalSeconds_ = totalSeconds;
}

void Selection::Remove(std::int32_t j) {
    // Must come before the erase, while j still names the entry to subtract.
    SubtractFrom(totalMb_, totalSeconds_, Entry(j));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(j));
}

void Selection::RemoveMarked(const std::vector<bool>& marked) {
    // Runs from the end down because float rounding depends on the order of the subtractions. The
    // test j-- > 0 lets the unsigned index stop after 0.
    for (std::size_t j = entries_.size(); j-- > 0;) {
        if (marked[j])
            SubtractFrom(totalMb_, totalSeconds_, entries_[j]);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!marked[i]) {
            // Skips moving an entry onto itself while nothing before it has been removed.
            if (kept != i)
                entries_[kept] = std::move(entries_[i]);
            ++kept;
        }
    }
    entries_.resize(kept);
}

void Selection::Reorder(const std::vector<std::int32_t>& order) {
    Rearrange(entries_, order);
}

void Selection::Exchange(std::int32_t i, std::int32_t j) {
    std::swap(entries_[static_cast<std::size_t>(i)], entries_[static_cast<std::size_t>(j)]);
}

bool Selection::Contains(std::string_view performer, std::string_view title) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const SelectionEntry& entry) {
        return entry.title == title && entry.performer == performer;
    });
}

SelectionEntry Selection::Take(std::int32_t j) {
    const auto at = entries_.begin() + static_cast<std::ptrdiff_t>(j);
    SelectionEntry taken = std::move(*at);
    entries_.erase(at);
    return taken;
}

std::vector<SelectionEntry> Selection::TakeFrom(std::int32_t from) {
    const auto begin = entries_.begin() + static_cast<std::ptrdiff_t>(from);
    // The vector is allocated at its full size before the first entry is moved, so a failed
    // allocation leaves the selection whole.
    std::vector<SelectionEntry> taken(std::make_move_iterator(begin),
                                      std::make_move_iterator(entries_.end()));
    entries_.erase(begin, entries_.end());
    return taken;
}

std::vector<SelectionEntry> Selection::TakeMarked(const std::vector<bool>& marked) {
    std::vector<SelectionEntry> taken;
    // The only allocation, made before totals or entries change; the push_backs below then cannot
    // fail half-way.
    taken.reserve(static_cast<std::size_t>(std::count(marked.begin(), marked.end(), true)));
    for (std::size_t j = entries_.size(); j-- > 0;) {
        if (marked[j])
            SubtractFrom(totalMb_, totalSeconds_, entries_[j]);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (marked[i]) {
            taken.push_back(std::move(entries_[i]));
        } else {
            if (kept != i)
                entries_[kept] = std::move(entries_[i]);
            ++kept;
        }
    }
    entries_.resize(kept);
    return taken;
}

void Selection::AppendMoved(std::vector<SelectionEntry>& entries) {
    // Reserving first means that running out of memory leaves both vectors as they were.
    entries_.reserve(entries_.size() + entries.size());
    std::move(entries.begin(), entries.end(), std::back_inserter(entries_));
    entries.clear();
}

void Selection::InsertMoved(const std::vector<std::int32_t>& positions,
                            std::vector<SelectionEntry>& entries) {
    std::vector<SelectionEntry> merged;
    merged.reserve(entries_.size() + entries.size());
    std::size_t present = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto at = static_cast<std::size_t>(positions[i]);
        // Fills up with present entries until the next one lands at its final position. With A, B,
        // C present and X, Y for positions 1 and 3, the result is A, X, B, Y, C.
        while (merged.size() < at && present < entries_.size())
            merged.push_back(std::move(entries_[present++]));
        merged.push_back(std::move(entries[i]));
    }
    while (present < entries_.size())
        merged.push_back(std::move(entries_[present++]));
    entries_.swap(merged);
    entries.clear();
}

std::int32_t ParseDuration(std::string_view text) {
    // A text under two characters serves whole as both parts, which also keeps size() - 2 from
    // wrapping. AtoI has to stop at the colon that "4:35" leaves in "4:".
    std::string_view minutes = text.size() < 2 ? text : text.substr(0, 2);
    std::string_view seconds = text.size() < 2 ? text : text.substr(text.size() - 2);
    return AtoI(minutes) * 60 + AtoI(seconds);
}

// Unsigned arithmetic wraps by definition where signed overflow would be undefined, so
// SubtractSeconds takes back an addition exactly, even one that wrapped.
std::int32_t AddSeconds(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t SubtractSeconds(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace zv
