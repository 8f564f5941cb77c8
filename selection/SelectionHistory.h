#pragma once
// The edits of the selection that can be taken back and done again: songs added, marked songs
// removed, all songs removed, rows moved and the selection sorted.

#include "selection/Selection.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv {

// The steps of the selection's history, the newest last. A step holds what its edit changed, not
// a copy of the selection: an add holds where the added songs begin (and the songs themselves
// while it is taken back), a removal the removed songs and their places, a move or a sort the new
// order. Every step also keeps the running totals before and after its edit, which are put back
// as they were instead of being summed afresh.
//
// Bounds: at most kMostSteps steps, and what the steps hold never more than the selection's own
// size once over. Size is counted in bytes of texts and numbers, so that the order places of a
// move or a sort (four bytes each) weigh little beside songs. When an edit is recorded, the oldest
// steps are forgotten until the steps other than the newest hold no more than the selection's size
// before or after the newest edit, whichever is larger. The newest step is always kept, so that
// removing a long selection whole can be taken back, and with it the earlier steps that fit in
// the size the selection had. Taking back and doing again only move songs between the selection
// and the history.
class SelectionHistory {
public:
    static constexpr std::size_t kMostSteps = 100;

    SelectionHistory();

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }
    std::size_t StepCount() const { return steps_.size(); }
    // The bytes that the steps hold: their songs and order places.
    std::size_t HeldBytes() const;
    // The bytes of a song, and of a selection's songs, as the bounds count them.
    static std::size_t BytesOf(const SelectionEntry& entry);
    static std::size_t BytesOf(const Selection& selection, std::int32_t from = 0);

    // Forgets every step. The present state is the one last saved or loaded, and `modified` is
    // the document's modified flag in it.
    void Clear(bool modified);
    // Forgets every step after the selection changed in a way no step tells (a command that ran
    // out of memory after it had recorded its step); the present state counts as modified.
    void Forget();
    // Counts the changes of the history, so that a command can tell whether it changed it.
    std::uint64_t Changes() const { return changes_; }
    // The modified flag of the present state: the flag the saved or loaded state had when the
    // steps lead back to it, otherwise true.
    bool Modified() const;

    // Recording, after the edit was made on `selection`. None of these allocates, so an edit and
    // its step are there together; the steps that were taken back are forgotten.
    // Songs were appended from position `from` on; `before` are the totals before them.
    void RecordAppended(const Selection& selection, std::int32_t from, SelectionTotals before);
    // The songs `removed` were taken out of the places `positions` (ascending, counted before
    // the removal).
    void RecordRemoved(const Selection& selection, std::vector<std::int32_t> positions,
                       std::vector<SelectionEntry> removed, SelectionTotals before);
    // The selection was emptied of these songs.
    void RecordCleared(const Selection& selection, std::vector<SelectionEntry> removed,
                       SelectionTotals before);
    // The entries were put in this order (entry order[i] went to position i).
    void RecordReordered(const Selection& selection, std::vector<std::int32_t> order);

    // Takes the newest step back, or does the next step taken back again. False when there is
    // none; false as well, with every step forgotten, when the step does not fit the selection (it
    // was changed without being recorded), so that nothing wrong is ever put back. When the
    // memory runs out, both stay as they were.
    bool Undo(Selection& selection);
    bool Redo(Selection& selection);

private:
    enum class Kind { kAppended, kRemoved, kCleared, kReordered };
    struct Step {
        Kind kind = Kind::kAppended;
        SelectionTotals before;
        SelectionTotals after;
        std::int32_t from = 0;               // kAppended: the place of the first song added
        std::vector<std::int32_t> rows;      // kRemoved: the places; kReordered: the order
        std::vector<SelectionEntry> entries; // the songs out of the selection in the step's state
        std::size_t Bytes() const;
    };

    void Record(const Selection& selection, Step step);
    // Forgets the oldest step.
    void DropOldest();
    bool ForgetUnfitting();

    std::vector<Step> steps_; // room for one more than the most, kept from the start
    std::size_t done_ = 0;    // steps_[0, done_) are in effect
    // The number of steps in effect in the state last saved or loaded; -1 when no longer reachable.
    std::ptrdiff_t savePoint_ = 0;
    bool savedModified_ = false;
    std::uint64_t changes_ = 0;
};

} // namespace zv
