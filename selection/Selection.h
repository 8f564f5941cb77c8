#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// The customer's order: the chosen songs in the order the selection pane shows them, held
// column-wise (entry i is element i of every column), with the running totals of size and
// duration. The totals change by every insertion and removal and are zeroed only by Clear, so
// totalMb is the running single-precision value, not a fresh sum of the sizes.
class Selection {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(performer_.size()); }

    const std::string& Performer(std::int32_t i) const { return performer_[static_cast<std::size_t>(i)]; }
    const std::string& Title(std::int32_t i) const { return title_[static_cast<std::size_t>(i)]; }
    const std::string& RecencyCode(std::int32_t i) const { return recencyCode_[static_cast<std::size_t>(i)]; }
    const std::string& SongKey(std::int32_t i) const { return songKey_[static_cast<std::size_t>(i)]; }
    float SizeMb(std::int32_t i) const { return sizeMb_[static_cast<std::size_t>(i)]; }
    std::int32_t DurationSeconds(std::int32_t i) const {
        return durationSeconds_[static_cast<std::size_t>(i)];
    }

    float TotalMb() const { return totalMb_; }
    std::int32_t TotalSeconds() const { return totalSeconds_; }

    // Empties all columns and sets both totals to exactly zero.
    void Clear();
    // Appends one entry at the end and adds it to the totals; no duplicate or capacity test.
    void Append(std::string_view performer, std::string_view title, std::string_view recencyCode,
                std::string_view songKey, float sizeMb, std::int32_t durationSeconds);
    // Removes entry j and subtracts it from the totals; later entries move down by one.
    void Remove(std::int32_t j);
    // Removes every entry whose position is marked, in one pass; the totals change exactly as by
    // Remove from the highest marked position down.
    void RemoveMarked(const std::vector<bool>& marked);
    // Puts entry order[i] at position i for every i (order is a permutation); the totals stay.
    void Reorder(const std::vector<std::int32_t>& order);
    // Goes back to the first `count` entries and the totals they had, after appends that may have
    // stopped half-way (the memory ran out between two columns). Allocates nothing.
    void TruncateTo(std::int32_t count, float totalMb, std::int32_t totalSeconds);
    // Exchanges entries i and j in every column; the totals stay.
    void Exchange(std::int32_t i, std::int32_t j);
    // True when an entry has exactly this performer and title (bytes compared, letter case counts).
    bool Contains(std::string_view performer, std::string_view title) const;

private:
    std::vector<std::string> performer_;
    std::vector<std::string> title_;
    std::vector<std::string> recencyCode_;
    std::vector<std::string> songKey_;
    std::vector<float> sizeMb_;
    std::vector<std::int32_t> durationSeconds_;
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
