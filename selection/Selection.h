#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// One chosen song: a row of the selection pane and, by its recency code and song key, a line of
// the saved selection.
struct SelectionEntry {
    std::string performer;
    std::string title;
    std::string recencyCode;
    std::string songKey;
    float sizeMb = 0.0f;
    std::int32_t durationSeconds = 0;
};

// The running totals of a selection, as they stood at one moment.
struct SelectionTotals {
    float mb = 0.0f;
    std::int32_t seconds = 0;
    bool operator==(const SelectionTotals&) const = default;
};

// The customer's order: the chosen songs in the order the selection pane shows them, one row per
// song, with the running totals of size and duration. The totals change by every insertion and
// removal and are zeroed only by Clear, so totalMb is the running single-precision value, not a
// fresh sum of the sizes.
class Selection {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }

    const SelectionEntry& Entry(std::int32_t i) const { return entries_[static_cast<std::size_t>(i)]; }
    const std::string& Performer(std::int32_t i) const { return Entry(i).performer; }
    const std::string& Title(std::int32_t i) const { return Entry(i).title; }
    const std::string& RecencyCode(std::int32_t i) const { return Entry(i).recencyCode; }
    const std::string& SongKey(std::int32_t i) const { return Entry(i).songKey; }
    float SizeMb(std::int32_t i) const { return Entry(i).sizeMb; }
    std::int32_t DurationSeconds(std::int32_t i) const { return Entry(i).durationSeconds; }

    float TotalMb() const { return totalMb_; }
    std::int32_t TotalSeconds() const { return totalSeconds_; }
    SelectionTotals Totals() const { return {totalMb_, totalSeconds_}; }

    // Empties the selection and sets both totals to exactly zero.
    void Clear();
    // Makes room for this many entries in all, so that appending them moves none.
    void Reserve(std::size_t count) { entries_.reserve(count); }
    // Appends one entry at the end and adds it to the totals; no duplicate or capacity test.
    void Append(std::string_view performer, std::string_view title, std::string_view recencyCode,
                std::string_view songKey, float sizeMb, std::int32_t durationSeconds);
    // Removes entry j and subtracts it from the totals; later entries move down by one.
    void Remove(std::int32_t j);
    // Removes every entry whose position is marked, in one pass; the totals change exactly as by
    // Remove from the highest marked position down.
    void RemoveMarked(const std::vector<bool>& marked);
    // Puts entry order[i] at position i for every i (order is a permutation); the totals stay.
    // Either all entries move or, when the memory runs out, none.
    void Reorder(const std::vector<std::int32_t>& order);
    // Goes back to the first `count` entries and the totals they had, after appends that stopped
    // half-way. Allocates nothing.
    void TruncateTo(std::int32_t count, float totalMb, std::int32_t totalSeconds);
    // Exchanges entries i and j; the totals stay.
    void Exchange(std::int32_t i, std::int32_t j);
    // True when an entry has exactly this performer and title (bytes compared, letter case counts).
    bool Contains(std::string_view performer, std::string_view title) const;

    // Moving whole entries out and back in, for taking edits back. None of these touches the
    // totals; the caller puts back the totals of the state it restores with SetTotals. Each
    // either does all or, when the memory runs out, nothing.
    // Takes entry j out; later entries move down by one. Allocates nothing.
    SelectionEntry Take(std::int32_t j);
    // Takes the entries from position `from` to the end out, in order.
    std::vector<SelectionEntry> TakeFrom(std::int32_t from);
    // Takes the marked entries out, in order; unlike the others it changes the totals, exactly as
    // RemoveMarked does.
    std::vector<SelectionEntry> TakeMarked(const std::vector<bool>& marked);
    // Appends the entries at the end, moving them out of `entries`, which is left empty.
    void AppendMoved(std::vector<SelectionEntry>& entries);
    // Puts entries[i] back at position positions[i] for each i (positions ascending, each counted
    // in the selection after the insertion), moving them out of `entries`, which is left empty.
    void InsertMoved(const std::vector<std::int32_t>& positions, std::vector<SelectionEntry>& entries);
    void SetTotals(SelectionTotals totals) {
        totalMb_ = totals.mb;
        totalSeconds_ = totals.seconds;
    }

private:
    std::vector<SelectionEntry> entries_;
    float totalMb_ = 0.0f;
    std::int32_t totalSeconds_ = 0;
};

// A duration text as whole seconds: the number read from its first two characters is minutes,
// the number read from its last two is seconds ("4:35" gives 275, "1:02:03" gives 63).
std::int32_t ParseDuration(std::string_view text);

// 32-bit sums and differences of seconds that wrap instead of overflowing.
std::int32_t AddSeconds(std::int32_t a, std::int32_t b);
std::int32_t SubtractSeconds(std::int32_t a, std::int32_t b);

} // namespace zv
