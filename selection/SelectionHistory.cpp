/*
 * Keeps the selection's edits as one list split at done_: steps before it are in effect, steps
 * from it on are taken back. The recording methods run after an edit and hand their step to
 * Record, which drops the taken-back tail, appends the step and trims old ones. Undo and Redo
 * first test the step against the selection's present count, then move songs or order, put back
 * the stored totals and shift done_ by one.
 */
#include "selection/SelectionHistory.h"

#include <utility>

namespace zv {

SelectionHistory::SelectionHistory() {
    // Recording a step never has to find memory: the edit it belongs to is already made.
    steps_.reserve(kMostSteps + 1);
}

// Counts text lengths, not string capacities, so the same song weighs the same wherever it is
// held.
std::size_t SelectionHistory::BytesOf(const SelectionEntry& entry) {
    return sizeof(SelectionEntry) + entry.performer.size() + entry.title.size() + entry.recencyCode.size() +
           entry.songKey.size();
}

std::size_t SelectionHistory::BytesOf(const Selection& selection, std::int32_t from) {
    std::size_t bytes = 0;
    for (std::int32_t i = from; i < selection.Count(); ++i)
        bytes += BytesOf(selection.Entry(i));
    return bytes;
}

std::size_t SelectionHistory::Step::Bytes() const {
    std::size_t bytes = rows.size() * sizeof(std::int32_t);
    for (const SelectionEntry& entry : entries)
        bytes += BytesOf(entry);
    return bytes;
}

std::size_t SelectionHistory::HeldBytes() const {
    std::size_t bytes = 0;
    for (const Step& step : steps_)
        bytes += step.Bytes();
    return bytes;
}

void SelectionHistory::Clear(bool modified) {
    steps_.clear();
    done_ = 0;
    ++changes_;
    savePoint_ = 0;
    savedModified_ = modified;
}

// With a save at three steps, a fourth edit gives true and undoing it gives the saved flag again.
// A savePoint_ of -1 matches no done_, so the answer stays true until the next Clear.
bool SelectionHistory::Modified() const {
    return static_cast<std::ptrdiff_t>(done_) == savePoint_ ? savedModified_ : true;
}

// The edit has already changed the selection's totals, so the caller must have taken `before`
// ahead of it.
void SelectionHistory::RecordAppended(const Selection& selection, std::int32_t from, SelectionTotals before) {
    Step step;
    step.kind = Kind::kAppended;
    step.before = before;
    step.from = from;
    Record(selection, std::move(step));
}

void SelectionHistory::RecordRemoved(const Selection& selection, std::vector<std::int32_t> positions,
                                     std::vector<SelectionEntry> removed, SelectionTotals before) {
    Step step;
    step.kind = Kind::kRemoved;
    step.before = before;
    step.rows = std::move(positions);
    step.entries = std::move(removed);
    Record(selection, std::move(step));
}

void SelectionHistory::RecordCleared(const Selection& selection, std::vector<SelectionEntry> removed,
                                     SelectionTotals before) {
    Step step;
    step.kind = Kind::kCleared;
    step.before = before;
    step.entries = std::move(removed);
    Record(selection, std::move(step));
}

void SelectionHistory::RecordReordered(const Selection& selection, std::vector<std::int32_t> order) {
    Step step;
    step.kind = Kind::kReordered;
    // Reordering leaves the totals alone, so those read after the edit serve as the earlier ones
    // too.
    step.before = selection.Totals();
    step.rows = std::move(order);
    Record(selection, std::move(step));
}

void SelectionHistory::Record(const Selection& selection, Step step) {
    step.after = selection.Totals();
    // The steps taken back can no longer be done again; a saved state among them is gone.
    if (savePoint_ > static_cast<std::ptrdiff_t>(done_))
        savePoint_ = -1;
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(done_), steps_.end());
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    ++changes_;
    // The selection's size before and after the newest edit: the songs it removed were in it, the
    // songs it added were not.
    const Step& newest = steps_.back();
    const std::size_t after = BytesOf(selection);
    // The larger of the sizes before and after: a removal adds its songs back on top of what is
    // left, while an add or a reorder is already at its larger size.
    std::size_t budget = after;
    if (newest.kind == Kind::kRemoved || newest.kind == Kind::kCleared) {
        for (const SelectionEntry& entry : newest.entries)
            budget += BytesOf(entry);
    }
    // `newest` must not be used once the loop starts, because erasing the front step shifts the
    // others.
    std::size_t older = HeldBytes() - newest.Bytes();
    // The count limit applies whatever the sizes are; the size limit stops at one step, which
    // keeps the newest.
    while (steps_.size() > kMostSteps || (steps_.size() > 1 && older > budget)) {
        older -= steps_.front().Bytes();
        DropOldest();
    }
}

// Needs at least one step in effect. The save point moves down with the steps: 3 becomes 2, but 0
// becomes -1, since the state before the dropped step can no longer be reached.
void SelectionHistory::DropOldest() {
    steps_.erase(steps_.begin());
    --done_;
    savePoint_ = savePoint_ > 0 ? savePoint_ - 1 : -1;
}

void SelectionHistory::Forget() {
    Clear(true);
    // Has to follow Clear, which sets the save point to 0.
    savePoint_ = -1;
}

// Returns false so that Undo and Redo can leave with it directly. Changes() still goes up, through
// Clear.
bool SelectionHistory::ForgetUnfitting() {
    Forget();
    return false;
}

bool SelectionHistory::Undo(Selection& selection) {
    if (!CanUndo())
        return false;
    Step& step = steps_[done_ - 1];
    const auto count = static_cast<std::size_t>(selection.Count());
    switch (step.kind) {
    case Kind::kAppended:
        if (step.from < 0 || static_cast<std::size_t>(step.from) > count)
            return ForgetUnfitting();
        step.entries = selection.TakeFrom(step.from);
        break;
    case Kind::kRemoved:
        // The places ascend, so testing the last is enough. With places 1 and 4 taken from five
        // songs, three remain and 4 is below 3 + 2.
        if (step.rows.size() != step.entries.size() ||
            (!step.rows.empty() && static_cast<std::size_t>(step.rows.back()) >= count + step.rows.size()))
            return ForgetUnfitting();
        // Redo turns down a removal that still holds entries, so they must be empty after this
        // call.
        selection.InsertMoved(step.rows, step.entries);
        break;
    case Kind::kCleared:
        if (count != 0)
            return ForgetUnfitting();
        selection.AppendMoved(step.entries);
        break;
    case Kind::kReordered: {
        if (step.rows.size() != count)
            return ForgetUnfitting();
        // Inverts the order. If rows is {2, 0, 1}, A B C had become C A B; back is {1, 2, 0},
        // which gives A B C again.
        std::vector<std::int32_t> back(count);
        for (std::size_t i = 0; i < count; ++i)
            back[static_cast<std::size_t>(step.rows[i])] = static_cast<std::int32_t>(i);
        selection.Reorder(back);
        break;
    }
    }
    selection.SetTotals(step.before);
    // Moved last, so an exception from the edit above leaves the position and the change count as
    // they were.
    --done_;
    ++changes_;
    return true;
}

bool SelectionHistory::Redo(Selection& selection) {
    if (!CanRedo())
        return false;
    Step& step = steps_[done_];
    const auto count = static_cast<std::size_t>(selection.Count());
    switch (step.kind) {
    case Kind::kAppended:
        // The songs return at the end, so the selection must again be exactly as long as before
        // they were added.
        if (static_cast<std::size_t>(step.from) != count)
            return ForgetUnfitting();
        selection.AppendMoved(step.entries);
        break;
    case Kind::kRemoved: {
        if (!step.entries.empty() ||
            (!step.rows.empty() && static_cast<std::size_t>(step.rows.back()) >= count))
            return ForgetUnfitting();
        // The places count from before the removal, which is the state the selection is in again
        // here.
        std::vector<bool> marked(count, false);
        for (std::int32_t row : step.rows)
            marked[static_cast<std::size_t>(row)] = true;
        step.entries = selection.TakeMarked(marked);
        break;
    }
    case Kind::kCleared:
        step.entries = selection.TakeFrom(0);
        break;
    case Kind::kReordered:
        if (step.rows.size() != count)
            return ForgetUnfitting();
        selection.Reorder(step.rows);
        break;
    }
    selection.SetTotals(step.after);
    ++done_;
    ++changes_;
    return true;
}

} // namespace zv
