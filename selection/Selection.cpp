#include "selection/Selection.h"

#include "base/RunTime.h"
#include "catalogue/IndexColumns.h"

#include <utility>

namespace zv {

void Selection::Clear() {
    performer_.clear();
    title_.clear();
    recencyCode_.clear();
    songKey_.clear();
    sizeMb_.clear();
    durationSeconds_.clear();
    totalMb_ = 0.0f;
    totalSeconds_ = 0;
}

void Selection::Append(std::string_view performer, std::string_view title, std::string_view recencyCode,
                       std::string_view songKey, float sizeMb, std::int32_t durationSeconds) {
    performer_.emplace_back(performer);
    title_.emplace_back(title);
    recencyCode_.emplace_back(recencyCode);
    songKey_.emplace_back(songKey);
    sizeMb_.push_back(sizeMb);
    durationSeconds_.push_back(durationSeconds);
    totalSeconds_ = AddSeconds(totalSeconds_, durationSeconds);
    // The sum is formed in double precision and stored rounded to single precision.
    totalMb_ = static_cast<float>(static_cast<double>(sizeMb) + static_cast<double>(totalMb_));
}

void Selection::TruncateTo(std::int32_t count, float totalMb, std::int32_t totalSeconds) {
    const auto n = static_cast<std::size_t>(count);
    auto cut = [n](auto& column) {
        if (column.size() > n)
            column.erase(column.begin() + static_cast<std::ptrdiff_t>(n), column.end());
    };
    cut(performer_);
    cut(title_);
    cut(recencyCode_);
    cut(songKey_);
    cut(sizeMb_);
    cut(durationSeconds_);
    totalMb_ = totalMb;
    totalSeconds_ = totalSeconds;
}

void Selection::Remove(std::int32_t j) {
    auto at = static_cast<std::size_t>(j);
    totalMb_ = static_cast<float>(static_cast<double>(totalMb_) - static_cast<double>(sizeMb_[at]));
    totalSeconds_ = SubtractSeconds(totalSeconds_, durationSeconds_[at]);
    auto offset = static_cast<std::ptrdiff_t>(j);
    performer_.erase(performer_.begin() + offset);
    title_.erase(title_.begin() + offset);
    recencyCode_.erase(recencyCode_.begin() + offset);
    songKey_.erase(songKey_.begin() + offset);
    sizeMb_.erase(sizeMb_.begin() + offset);
    durationSeconds_.erase(durationSeconds_.begin() + offset);
}

namespace {

template <typename T> void KeepUnmarked(std::vector<T>& column, const std::vector<bool>& marked) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < column.size(); ++i) {
        if (!marked[i]) {
            if (kept != i)
                column[kept] = std::move(column[i]);
            ++kept;
        }
    }
    column.resize(kept);
}

} // namespace

void Selection::RemoveMarked(const std::vector<bool>& marked) {
    for (std::size_t j = performer_.size(); j-- > 0;) {
        if (marked[j]) {
            totalMb_ = static_cast<float>(static_cast<double>(totalMb_) - static_cast<double>(sizeMb_[j]));
            totalSeconds_ = SubtractSeconds(totalSeconds_, durationSeconds_[j]);
        }
    }
    KeepUnmarked(performer_, marked);
    KeepUnmarked(title_, marked);
    KeepUnmarked(recencyCode_, marked);
    KeepUnmarked(songKey_, marked);
    KeepUnmarked(sizeMb_, marked);
    KeepUnmarked(durationSeconds_, marked);
}

void Selection::Reorder(const std::vector<std::int32_t>& order) {
    Rearrange(performer_, order);
    Rearrange(title_, order);
    Rearrange(recencyCode_, order);
    Rearrange(songKey_, order);
    Rearrange(sizeMb_, order);
    Rearrange(durationSeconds_, order);
}

void Selection::Exchange(std::int32_t i, std::int32_t j) {
    auto a = static_cast<std::size_t>(i);
    auto b = static_cast<std::size_t>(j);
    std::swap(performer_[a], performer_[b]);
    std::swap(title_[a], title_[b]);
    std::swap(recencyCode_[a], recencyCode_[b]);
    std::swap(songKey_[a], songKey_[b]);
    std::swap(sizeMb_[a], sizeMb_[b]);
    std::swap(durationSeconds_[a], durationSeconds_[b]);
}

bool Selection::Contains(std::string_view performer, std::string_view title) const {
    for (std::size_t i = 0; i < performer_.size(); ++i) {
        if (title_[i] == title && performer_[i] == performer)
            return true;
    }
    return false;
}

std::int32_t ParseDuration(std::string_view text) {
    std::string_view minutes = text.size() < 2 ? text : text.substr(0, 2);
    std::string_view seconds = text.size() < 2 ? text : text.substr(text.size() - 2);
    return AtoI(minutes) * 60 + AtoI(seconds);
}

std::int32_t AddSeconds(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t SubtractSeconds(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace zv
