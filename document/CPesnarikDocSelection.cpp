// The document's selection: the entries and totals, the capacity rule, the editing commands and
// the comparison with another selection file.

#include "catalogue/LineReader.h"
#include "catalogue/RunTime.h"
#include "catalogue/SongRecord.h"
#include "document/CPesnarikDoc.h"
#include "selection/SelectionComparison.h"
#include "selection/SelectionKind.h"
#include "selection/SelectionSort.h"
#include "selection/StatusTexts.h"

#include <algorithm>

namespace zv {

namespace {

const std::string kRemoveMarkedQuestion = "Brisanje oznacenih pesama iz liste ?";
const std::string kRemoveAllQuestion = "Brisanje svih pesama iz izborne liste ?";
const std::string kCannotOpenCompared = "Fajl nije moguce otvoriti : ";

// Up to this many marked rows are removed one by one, each removal told to the pane.
constexpr std::size_t kRowByRowRemoval = 64;

} // namespace

void CPesnarikDoc::ClearSelection() {
    selection_.Clear();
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
    statusBar_->SetPaneText(kPaneSelectionSize, MegabytesText(selection_.TotalMb()));
    statusBar_->SetPaneText(kPaneSelectionCount, SelectionCountText(selection_.Count()));
    statusBar_->SetPaneText(kPaneSelectionDuration, DurationText(selection_.TotalSeconds()));
}

void CPesnarikDoc::ChooseSelectionKind() {
    selectionKind_ = kStartSelectionKind;
}

bool CPesnarikDoc::CheckCapacity(float sizeMb, std::int32_t durationSeconds) const {
    return zv::CheckCapacity(selectionKind_, selection_, sizeMb, durationSeconds);
}

bool CPesnarikDoc::AskNewSelection() {
    if (!messages_->AskYesNo(CapacityPrompt(selectionKind_)))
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
    modified_ = true;
}

void CPesnarikDoc::AddSongPaneRow(int row) {
    if (row < 0 || row >= songs_.Count())
        return;
    auto r = static_cast<std::size_t>(row);
    if (songSearchShown_ != 0) {
        // The pane's title column holds title and performer together; the search recorded them apart.
        if (row >= songResults_.Count())
            return;
        AddSong(songResults_.performer[r], songResults_.title[r], songs_.sizeMb[r], songs_.recencyCode[r],
                songs_.songKey[r], songs_.duration[r]);
        return;
    }
    AddSong(currentPerformer_, songs_.title[r], songs_.sizeMb[r], songs_.recencyCode[r], songs_.songKey[r],
            songs_.duration[r]);
}

void CPesnarikDoc::AddSongPaneRows(const std::vector<int>& rows) {
    stopAdding_ = 0;
    for (std::size_t i = 0; i < rows.size() && stopAdding_ == 0; ++i)
        AddSongPaneRow(rows[i]);
    selectionPane_->RepaintSelectionPane();
    UpdateSelectionStatus();
}

void CPesnarikDoc::AddMarkedSongs() {
    std::vector<int> marked = songPane_->MarkedSongRows();
    if (!marked.empty())
        AddSongPaneRows(marked);
}

void CPesnarikDoc::AddShownSongs() {
    stopAdding_ = 0;
    std::vector<int> rows(static_cast<std::size_t>(songs_.Count()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        rows[r] = static_cast<int>(r);
    if (!rows.empty())
        AddSongPaneRows(rows);
}

void CPesnarikDoc::AddMarkedPerformers() {
    std::vector<int> marked = performerPane_->MarkedPerformerRows();
    if (marked.size() > 1)
        ClearSongPane();
    if (marked.empty())
        return;
    stopAdding_ = 0;
    std::vector<std::int32_t> changedFiles; // each named once when the add is over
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
            currentPerformer_ = performerResults_.name[r];
            fileNumber = performerResults_.fileNumber[r];
            offset = performerResults_.offset[r];
            group = performerResults_.recencyCode[r];
        } else {
            auto entry = static_cast<std::size_t>(PerformerRows()[r]);
            currentPerformer_ = index_.performer[entry];
            fileNumber = index_.fileNumber[entry];
            offset = index_.offset[entry];
            group = index_.recencyCode[entry];
        }
        if (!AddGroupSongs(std::string(currentPerformer_), fileNumber, offset, group) &&
            std::find(changedFiles.begin(), changedFiles.end(), fileNumber) == changedFiles.end())
            changedFiles.push_back(fileNumber);
    }
    selectionPane_->RepaintSelectionPane();
    UpdateSelectionStatus();
    for (std::int32_t fileNumber : changedFiles)
        ReportChangedListFile(fileNumber);
}

bool CPesnarikDoc::AddGroupSongs(const std::string& performerName, std::int32_t fileNumber,
                                 std::uint64_t offset, std::string_view group) {
    const std::string_view code = Trim(group);
    // The offset fits only the file as it was indexed; a changed file adds nothing.
    if (!ListFileUnchanged(fileNumber))
        return false;
    LineReader reader(64 * 1024);
    if (!reader.Open(lists_.path[static_cast<std::size_t>(fileNumber)]) || !reader.Seek(offset))
        return false; // gone since the look at it
    std::string_view line;
    while (reader.Next(line)) {
        if (IsBlankLine(line))
            continue;
        SongRecord record = SplitSongLine(line);
        if (!EqualNoCase(record[kPerformer], performerName))
            break;
        // In recency order a row stands for one recency group of the performer's run.
        if (orderedByRecency_ != 0 && !EqualNoCase(record[kRecencyCode], code))
            continue;
        AddSong(performerName, record[kTitle], SizeToMB(record[kSizeBytes]), record[kRecencyCode],
                record[kSongKey], record[kDuration]);
        if (stopAdding_ != 0)
            break;
    }
    return true;
}

void CPesnarikDoc::RemoveMarked() {
    std::vector<int> marked = selectionPane_->MarkedSelectionRows();
    if (marked.empty())
        return;
    if (!messages_->AskYesNo(kRemoveMarkedQuestion))
        return;
    std::vector<bool> isMarked(static_cast<std::size_t>(selection_.Count()), false);
    for (int row : marked) {
        if (row >= 0 && row < selection_.Count())
            isMarked[static_cast<std::size_t>(row)] = true;
    }
    if (marked.size() <= kRowByRowRemoval) {
        for (std::int32_t j = selection_.Count() - 1; j >= 0; --j) {
            if (isMarked[static_cast<std::size_t>(j)])
                RemoveEntry(j);
        }
    } else {
        // Row by row, every removal moves all later entries: with many rows of a large loaded
        // selection marked that would take hours. One pass and one refill of the pane instead.
        selection_.RemoveMarked(isMarked);
        selectionPane_->SelectionRowsReset();
    }
    UpdateSelectionStatus();
    selectionPane_->RepaintSelectionPane();
    modified_ = true;
}

void CPesnarikDoc::RemoveAll() {
    if (!messages_->AskYesNo(kRemoveAllQuestion))
        return;
    stopAdding_ = 0;
    ClearSelection();
    selectionPane_->SelectionRowsReset();
    UpdateSelectionStatus();
    modified_ = true;
}

void CPesnarikDoc::SortSelection() {
    selection_.Reorder(SelectionSortOrder(selection_));
    modified_ = true;
    selectionPane_->SelectionRowsReset();
}

void CPesnarikDoc::OnSelectionCompare() {
    std::string path;
    if (fileChooser_->ChooseOpenFile(path))
        CompareWithSelectionFile(path);
}

std::int64_t CPesnarikDoc::CompareWithSelectionFile(const std::string& path) {
    ComparedSongs other;
    if (!ReadComparedSongs(path, other)) {
        messages_->ShowMessage(kCannotOpenCompared + path);
        return -1;
    }
    selectionPane_->ClearHighlights();
    Comparison found = CompareSelection(selection_, other);
    for (std::int32_t row : found.rows)
        selectionPane_->HighlightRow(row);
    messages_->ShowMessage(ComparisonMessage(found.pairs));
    return static_cast<std::int64_t>(found.pairs);
}

} // namespace zv
