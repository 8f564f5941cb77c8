// The document's selection: the entries and totals, the capacity rule, the editing commands and
// the comparison with another selection file.

#include "base/RunTime.h"
#include "base/UserTexts.h"
#include "catalogue/SongRecord.h"
#include "document/CPesnarikDoc.h"
#include "document/WaitCursorScope.h"
#include "selection/SelectionComparison.h"
#include "selection/SelectionKind.h"
#include "selection/SelectionSort.h"
#include "selection/StatusTexts.h"

#include <algorithm>

namespace zv {

namespace {

// Up to this many marked rows are removed one by one, each removal told to the pane.
constexpr std::size_t kRowByRowRemoval = 64;

// One flag per entry: whether a range holds its row.
std::vector<bool> MarkedEntries(const RowRanges& ranges, std::int32_t count) {
    std::vector<bool> marked(static_cast<std::size_t>(count), false);
    ForEachRow(ranges, count, [&](int row) {
        marked[static_cast<std::size_t>(row)] = true;
        return true;
    });
    return marked;
}

// Notes a list file whose songs could not be added (it changed since they were found in it),
// once, to be named after the add.
void NoteChangedFile(std::vector<std::int32_t>& changedFiles, std::int32_t fileNumber) {
    if (std::find(changedFiles.begin(), changedFiles.end(), fileNumber) == changedFiles.end())
        changedFiles.push_back(fileNumber);
}

} // namespace

void CPesnarikDoc::ClearSelection() {
    selection_.Clear();
    ++selectionGeneration_;
}

void CPesnarikDoc::AppendEntry(std::string_view performer, std::string_view title, float sizeMb,
                               std::string_view recencyCode, std::string_view songKey,
                               std::string_view durationText) {
    std::int32_t row = selection_.Count();
    selection_.Append(performer, title, recencyCode, songKey, sizeMb, ParseDuration(durationText));
    selectionPane_->SelectionRowInserted(row);
    modified_ = true;
    selectionPane_->RepaintSelectionPane();
}

void CPesnarikDoc::RemoveEntry(std::int32_t j) {
    selection_.Remove(j);
    selectionPane_->SelectionRowRemoved(j);
}

void CPesnarikDoc::UpdateSelectionStatus() {
    frame_->SetPaneText(kPaneSelectionSize, MegabytesText(selection_.TotalMb()));
    frame_->SetPaneText(kPaneSelectionCount, SelectionCountText(selection_.Count()));
    frame_->SetPaneText(kPaneSelectionDuration, DurationText(selection_.TotalSeconds()));
    frame_->ShowCapacity(selectionKind_, CapacityUseOf(selectionKind_, selection_));
}

void CPesnarikDoc::ChooseSelectionKind() {
    selectionKind_ = kStartSelectionKind;
}

bool CPesnarikDoc::CheckCapacity(float sizeMb, std::int32_t durationSeconds) const {
    return zv::CheckCapacity(selectionKind_, selection_, sizeMb, durationSeconds);
}

bool CPesnarikDoc::AskNewSelection() {
    // The meter shows what the question is about, also in the middle of an add.
    frame_->ShowCapacity(selectionKind_, CapacityUseOf(selectionKind_, selection_));
    if (!dialogs_->AskYesNo(CapacityPrompt(selectionKind_)))
        return false;
    // Starting afresh would throw away songs the user wanted to keep: only a saved selection
    // makes way for a new one.
    if (!OnSelectionSave())
        return false;
    NewSelection();
    return true;
}

void CPesnarikDoc::NewSelection() {
    ChooseSelectionKind();
    modified_ = false;
    untitled_ = 1;
    stopAdding_ = 0;
    ClearSelection();
    ClearHistory(false);
    for (int i = kNameField; i <= kEmailField; ++i)
        orderPersonalData_[static_cast<std::size_t>(i)] = storedPersonalData_[static_cast<std::size_t>(i)];
    selectionPane_->SelectionRowsReset();
    UpdateSelectionStatus();
}

void CPesnarikDoc::OnSelectionNew() {
    if (!OfferToSaveSelection())
        return;
    NewSelection();
}

void CPesnarikDoc::AddSong(std::string_view performer, std::string_view title, float sizeMb,
                           std::string_view recencyCode, std::string_view songKey,
                           std::string_view durationText) {
    std::int32_t d = ParseDuration(durationText);
    if (selection_.Contains(performer, title))
        return;
    if (CheckCapacity(sizeMb, d) && !AskNewSelection())
        stopAdding_ = 1;
    if (stopAdding_ != 0)
        return;
    std::int32_t row = selection_.Count();
    selection_.Append(performer, title, recencyCode, songKey, sizeMb, d);
    selectionPane_->SelectionRowInserted(row);
    lastAddedRow_ = row;
    modified_ = true;
}

bool CPesnarikDoc::AddSongPaneRow(std::int32_t row) {
    SongRow song;
    if (!SongRowAt(row, song))
        return false;
    // A search hit goes in with the performer of its line; the pane's title column holds both.
    AddSong(songSearchShown_ != 0 ? std::string_view(song.performer) : std::string_view(currentPerformer_),
            song.title, song.sizeMb, song.recencyCode, song.songKey, song.duration);
    return true;
}

void CPesnarikDoc::AddSongPaneRows(const RowRanges& rows) {
    stopAdding_ = 0;
    lastAddedRow_ = -1;
    BeginAddStep();
    std::vector<std::int32_t> changedFiles; // each named once when the add is over
    {
        WaitCursorScope wait(*frame_);
        // Each list file is looked at once: rows of a file that changed since they were found in
        // it are not read, as their offsets may now stand in other lines.
        enum : char { kNotSeen, kUnchanged, kChanged };
        std::vector<char> files(lists_.Count(), kNotSeen);
        ForEachRow(rows, songs_.Count(), [&](int row) {
            const std::int32_t file = songs_.fileNumber[static_cast<std::size_t>(row)];
            char& state = files.at(static_cast<std::size_t>(file));
            if (state == kNotSeen)
                state = songs_.FileUnchanged(lists_, file) ? kUnchanged : kChanged;
            if (state != kUnchanged || !AddSongPaneRow(row)) {
                state = kChanged;
                NoteChangedFile(changedFiles, file);
            }
            return stopAdding_ == 0;
        });
    }
    FinishAdding();
    for (std::int32_t fileNumber : changedFiles)
        ReportChangedListFile(fileNumber);
}

void CPesnarikDoc::FinishAdding() {
    if (addFrom_ >= 0 && selection_.Count() > addFrom_)
        history_.RecordAppended(selection_, addFrom_, addBefore_);
    addFrom_ = -1;
    HistoryChanged();
    selectionPane_->RepaintSelectionPane();
    if (lastAddedRow_ >= 0 && lastAddedRow_ < selection_.Count())
        selectionPane_->ShowSelectionRow(lastAddedRow_);
    UpdateSelectionStatus();
}

void CPesnarikDoc::AddMarkedSongs() {
    RowRanges marked = songPane_->MarkedSongRanges();
    if (!marked.empty())
        AddSongPaneRows(marked);
}

void CPesnarikDoc::AddShownSongs() {
    stopAdding_ = 0;
    if (songs_.Count() > 0)
        AddSongPaneRows({{0, songs_.Count() - 1}});
}

void CPesnarikDoc::AddMarkedPerformers() {
    std::vector<int> marked = performerPane_->MarkedPerformerRows();
    if (marked.size() > 1)
        ClearSongPane();
    if (marked.empty())
        return;
    stopAdding_ = 0;
    lastAddedRow_ = -1;
    BeginAddStep();
    std::vector<std::int32_t> changedFiles; // each named once when the add is over
    {
        WaitCursorScope wait(*frame_);
        for (int row : marked) {
            if (stopAdding_ != 0)
                break;
            if (row < 0 || row >= PerformerRowCount())
                continue;
            auto r = static_cast<std::size_t>(row);
            std::int32_t fileNumber = 0;
            std::uint64_t offset = 0;
            std::string group;
            if (performerSearchShown_ != 0) {
                const PerformerHit& hit = performerResults_[r];
                currentPerformer_ = hit.name;
                fileNumber = hit.fileNumber;
                offset = hit.offset;
                group = hit.recencyCode;
            } else {
                auto entry = static_cast<std::size_t>(PerformerRows()[r]);
                currentPerformer_ = index_.performer[entry];
                fileNumber = index_.fileNumber[entry];
                offset = index_.offset[entry];
                group = index_.recencyCode[entry];
            }
            if (!AddGroupSongs(std::string(currentPerformer_), fileNumber, offset, group))
                NoteChangedFile(changedFiles, fileNumber);
        }
    }
    FinishAdding();
    for (std::int32_t fileNumber : changedFiles)
        ReportChangedListFile(fileNumber);
}

bool CPesnarikDoc::AddGroupSongs(const std::string& performerName, std::int32_t fileNumber,
                                 std::uint64_t offset, std::string_view group) {
    // The offset fits only the file as it was indexed; a changed file adds nothing.
    if (!ListFileUnchanged(fileNumber))
        return false;
    // In recency order a row stands for one recency group of the performer's run.
    return ReadRun(lists_[static_cast<std::size_t>(fileNumber)].path, offset, performerName, group,
                   orderedByRecency_ != 0, [&](const SongRecord& record, std::uint64_t) {
                       AddSong(performerName, record[kTitle], SizeToMB(record[kSizeBytes]),
                               record[kRecencyCode], record[kSongKey], record[kDuration]);
                       return stopAdding_ == 0;
                   }); // false: gone since the look at it
}

void CPesnarikDoc::RemoveMarked() {
    // A comparison may have highlighted thousands of rows: they are read as ranges.
    const RowRanges marked = selectionPane_->MarkedSelectionRanges();
    if (marked.empty())
        return;
    if (!dialogs_->AskYesNo(text::kRemoveMarkedQuestion))
        return;
    WaitCursorScope wait(*frame_);
    std::vector<bool> isMarked = MarkedEntries(marked, selection_.Count());
    std::vector<std::int32_t> positions;
    positions.reserve(static_cast<std::size_t>(std::count(isMarked.begin(), isMarked.end(), true)));
    for (std::size_t j = 0; j < isMarked.size(); ++j) {
        if (isMarked[j])
            positions.push_back(static_cast<std::int32_t>(j));
    }
    if (positions.empty())
        return;
    // The songs go into the history whole, in one pass (row by row, every removal would move all
    // later entries: hours for many rows of a large loaded selection); the pane is told after.
    const SelectionTotals before = selection_.Totals();
    // Told row by row, the pane keeps its place and its other rows as they are; the rows to tell
    // are copied before anything changes, so that the memory cannot run out between the removal
    // and its step.
    const bool rowByRow = positions.size() <= kRowByRowRemoval;
    const std::vector<std::int32_t> rows = rowByRow ? positions : std::vector<std::int32_t>{};
    std::vector<SelectionEntry> removed = selection_.TakeMarked(isMarked);
    if (rowByRow) {
        history_.RecordRemoved(selection_, std::move(positions), std::move(removed), before);
        for (auto j = rows.rbegin(); j != rows.rend(); ++j)
            selectionPane_->SelectionRowRemoved(*j);
    } else {
        history_.RecordRemoved(selection_, std::move(positions), std::move(removed), before);
        selectionPane_->SelectionRowsRearranged();
    }
    UpdateSelectionStatus();
    selectionPane_->RepaintSelectionPane();
    modified_ = true;
    HistoryChanged();
}

void CPesnarikDoc::RemoveAll() {
    if (!dialogs_->AskYesNo(text::kRemoveAllQuestion))
        return;
    stopAdding_ = 0;
    const SelectionTotals before = selection_.Totals();
    if (selection_.Count() > 0 || before != SelectionTotals{}) {
        std::vector<SelectionEntry> removed = selection_.TakeFrom(0);
        ClearSelection();
        history_.RecordCleared(selection_, std::move(removed), before);
    } else {
        ClearSelection();
    }
    selectionPane_->SelectionRowsReset();
    UpdateSelectionStatus();
    modified_ = true;
    HistoryChanged();
}

void CPesnarikDoc::SortSelection() {
    WaitCursorScope wait(*frame_);
    std::vector<std::int32_t> order = SelectionSortOrder(selection_);
    selection_.Reorder(order);
    RecordOrder(std::move(order));
    modified_ = true;
    selectionPane_->SelectionRowsReset();
}

void CPesnarikDoc::OnSelectionCompare() {
    std::string path;
    if (dialogs_->ChooseOpenFile(path))
        CompareWithSelectionFile(path);
}

std::int64_t CPesnarikDoc::CompareWithSelectionFile(const std::string& path) {
    Comparison found;
    bool read = false;
    {
        WaitCursorScope wait(*frame_);
        ComparedSongs other;
        read = ReadComparedSongs(path, other);
        if (read) {
            found = CompareSelection(selection_, other);
            // All common rows in one change of the pane's marking, however many there are.
            selectionPane_->HighlightRows(
                RangesOfRows(std::vector<int>(found.rows.begin(), found.rows.end())));
        }
    }
    if (!read) {
        dialogs_->ShowMessage(text::kCannotOpen + path);
        return -1;
    }
    dialogs_->ShowMessage(ComparisonMessage(found.pairs));
    return static_cast<std::int64_t>(found.pairs);
}

} // namespace zv
