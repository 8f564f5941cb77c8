#include "document/CPesnarikDoc.h"

#include "base/RunTime.h"
#include "base/Threads.h"
#include "base/UserTexts.h"
#include "catalogue/ListFolders.h"
#include "catalogue/SongRecord.h"
#include "document/WaitCursorScope.h"
#include "selection/SelectionKind.h"
#include "selection/StatusTexts.h"

#include <new>
#include <utility>

namespace zv {

namespace {

// The defaults of each part of the window, for parts that are not attached.
IPerformerPane gNoPerformerPane;
ISongPane gNoSongPane;
ISelectionPane gNoSelectionPane;
IFrame gNoFrame;
IUserDialogs gNoDialogs;

} // namespace

std::int32_t SelectionLoad::Missing() const {
    std::int32_t missing = 0;
    for (bool f : found)
        missing += f ? 0 : 1;
    return missing;
}

CPesnarikDoc::CPesnarikDoc(std::string programFolder, std::string personalDataPath)
    : performerPane_(&gNoPerformerPane), songPane_(&gNoSongPane), selectionPane_(&gNoSelectionPane),
      frame_(&gNoFrame), dialogs_(&gNoDialogs), programFolder_(std::move(programFolder)),
      personalDataPath_(std::move(personalDataPath)) {
    LoadPersonalData();
    selectionKind_ = 1;
    orderedByName_ = 1;
    orderedByRecency_ = 0;
    ClearSelection();
    ClearHistory(false);
}

void CPesnarikDoc::AttachWindow(const DocumentWindow& window) {
    performerPane_ = window.performers ? window.performers : &gNoPerformerPane;
    songPane_ = window.songs ? window.songs : &gNoSongPane;
    selectionPane_ = window.selection ? window.selection : &gNoSelectionPane;
    frame_ = window.frame ? window.frame : &gNoFrame;
    dialogs_ = window.dialogs ? window.dialogs : &gNoDialogs;
}

bool CPesnarikDoc::RunCommand(const std::function<void()>& command) {
    const SelectionBefore before{selectionGeneration_,      selection_.Count(), selection_.TotalMb(),
                                 selection_.TotalSeconds(), modified_,          stopAdding_,
                                 history_.Changes()};
    try {
        command();
        return true;
    } catch (const std::bad_alloc&) {
        // What the command was building is freed by now, so the memory to tell the user is there.
        BackToSelection(before);
        dialogs_->ShowMessage(text::kOutOfMemory);
        return false;
    }
}

void CPesnarikDoc::BackToSelection(const SelectionBefore& before) {
    if (selectionGeneration_ != before.generation) {
        // A new selection was started on the way (the old one was saved first): it keeps none of
        // what the command had begun to put into it.
        selection_.TruncateTo(0, 0.0f, 0);
    } else if (selection_.Count() >= before.count) {
        const bool cut = selection_.Count() > before.count;
        selection_.TruncateTo(before.count, before.totalMb, before.totalSeconds);
        modified_ = before.modified;
        stopAdding_ = before.stopAdding;
        // A step recorded on the way may tell of entries just taken away again.
        if (cut && history_.Changes() != before.historyChanges)
            history_.Forget();
    }
    // Otherwise entries were removed, each whole, with their step: the selection stays as it is.
    // An add that was under way records nothing.
    addFrom_ = -1;
    lastAddedRow_ = -1;
    selectionPane_->SelectionRowsReset();
    selectionPane_->RepaintSelectionPane();
    UpdateSelectionStatus();
    HistoryChanged();
}

bool CPesnarikDoc::LoadCatalogue() {
    title_ = "Zvukomat";
    if (lists_.Count() == 0 && DiscoverListFiles()) {
        BuildIndex();
        FillPerformerPane(0);
    }
    LoadVendorFile();
    ChooseSelectionKind();
    frame_->ShowCapacity(selectionKind_, CapacityUseOf(selectionKind_, selection_));
    // The window could not be told while the document was made.
    ReportUnreadPersonalData();
    return true;
}

bool CPesnarikDoc::DiscoverListFiles() {
    Discovery found;
    std::vector<std::string> unreadableFolders;
    {
        WaitCursorScope wait(*frame_);
        if (listFolders_.empty()) {
            found = FindListFiles(programFolder_);
            if (found.folderUnreadable)
                unreadableFolders.push_back(programFolder_);
        } else {
            ListFolderSearch search = FindListFolder(listFolders_);
            found = std::move(search.found);
            unreadableFolders = std::move(search.unreadableFolders);
            if (!search.folder.empty())
                programFolder_ = std::move(search.folder);
        }
    }
    // A folder that cannot be read is no folder without lists: the user must learn which it is.
    for (const std::string& folder : unreadableFolders)
        dialogs_->ShowMessage(text::kUnreadableFolder + folder);
    ReportUnreadableListFiles(found.unreadable);
    if (found.files.Count() == 0) {
        if (!listFolders_.empty()) {
            std::string text = text::kNoListFiles + text::kFoldersTried;
            for (const std::string& folder : listFolders_)
                text += "\n" + folder;
            dialogs_->ShowMessage(text);
        } else if (unreadableFolders.empty()) {
            dialogs_->ShowMessage(text::kNoListFiles);
        }
        return false;
    }
    lists_ = std::move(found.files);
    frame_->FillListChooser(lists_.DisplayNames());
    return true;
}

void CPesnarikDoc::ReportUnreadableListFiles(const std::vector<std::string>& paths) {
    if (paths.empty())
        return;
    std::string text = text::kUnreadableListFiles;
    for (const std::string& path : paths)
        text += "\n" + path;
    dialogs_->ShowMessage(text);
}

void CPesnarikDoc::BuildIndex() {
    WaitCursorScope wait(*frame_);
    // Built apart and put in place whole: a lack of memory half-way leaves no half index.
    CatalogueIndex built;
    zv::BuildIndex(lists_, built, ThreadsToRead(lists_.Bytes(), threads_));
    index_ = std::move(built);
}

std::vector<std::int32_t> CPesnarikDoc::EntriesOfListFile(std::int32_t fileNumber) const {
    return zv::EntriesOfListFile(index_, fileNumber, orderedByRecency_ != 0);
}

void CPesnarikDoc::OnListChosen() {
    int n = frame_->CurrentListChoice();
    if (n < 0)
        return;
    if (n == shownListFile_ && performerSearchShown_ == 0)
        return;
    performerSearchShown_ = 0;
    shownListFile_ = n;
    FillPerformerPane(n);
    ClearSongPane();
}

void CPesnarikDoc::FillPerformerPane(std::int32_t fileNumber) {
    performerRowsFile_ = fileNumber;
    performerRowsStale_ = true;
    performerPane_->PerformerRowsReset();
}

const std::vector<std::int32_t>& CPesnarikDoc::PerformerRows() const {
    if (performerRowsStale_) {
        performerRows_ = EntriesOfListFile(performerRowsFile_);
        performerRowsStale_ = false;
    }
    return performerRows_;
}

std::int32_t CPesnarikDoc::PerformerRowCount() const {
    if (performerSearchShown_ != 0)
        return performerResults_.Count();
    return static_cast<std::int32_t>(PerformerRows().size());
}

std::string_view CPesnarikDoc::PerformerRowText(std::int32_t row) const {
    if (row < 0 || row >= PerformerRowCount())
        return {};
    if (performerSearchShown_ != 0)
        return performerResults_[row].name;
    return index_.performer[PerformerRows()[row]];
}

void CPesnarikDoc::ShowPerformerSongs() {
    std::vector<int> marked = performerPane_->MarkedPerformerRows();
    if (marked.empty())
        return;
    int r = marked.front();
    if (r < 0 || r >= PerformerRowCount())
        return;
    if (performerSearchShown_ == 0) {
        ShowEntrySongs(PerformerRows()[r]);
        return;
    }
    songSearchShown_ = 0;
    const PerformerHit& hit = performerResults_[r];
    currentPerformer_ = hit.name;
    ReadSongsOfEntry(currentPerformer_, hit.offset, hit.fileNumber, hit.recencyCode);
}

void CPesnarikDoc::ShowEntrySongs(std::int32_t entry) {
    if (entry < 0 || entry >= index_.Count())
        return;
    songSearchShown_ = 0;
    currentPerformer_ = index_.performer[entry];
    ReadSongsOfEntry(currentPerformer_, index_.offset[entry], index_.fileNumber[entry],
                     std::string(index_.recencyCode[entry]));
}

void CPesnarikDoc::ReadSongsOfEntry(const std::string& performerName, std::uint64_t offset,
                                    std::int32_t fileNumber, std::string recencyCode) {
    ClearSongPane();
    float total = 0.0f;
    // The offsets fit the file as it was indexed; a file that changed since then is not read,
    // and the user learns why the pane stays empty.
    const bool unchanged = ListFileUnchanged(fileNumber);
    if (unchanged) {
        EntryRead entry{lists_, fileNumber, offset, performerName, recencyCode, orderedByRecency_ != 0};
        total = zv::ReadSongsOfEntry(entry, songs_);
    }
    UpdateSongPaneStatus(songs_.Count(), total);
    songPane_->SongRowsReset();
    if (!unchanged)
        ReportChangedListFile(fileNumber);
}

bool CPesnarikDoc::ListFileUnchanged(std::int32_t fileNumber) const {
    if (fileNumber < 0 || static_cast<std::size_t>(fileNumber) >= lists_.Count())
        return false;
    ListFiles::Stamp now;
    return ReadStamp(lists_[fileNumber].path, now) && now == lists_[fileNumber].stamp;
}

void CPesnarikDoc::ReportChangedListFile(std::int32_t fileNumber) {
    if (fileNumber >= 0 && static_cast<std::size_t>(fileNumber) < lists_.Count())
        dialogs_->ShowMessage(text::kListChanged + lists_[static_cast<std::size_t>(fileNumber)].path);
}

void CPesnarikDoc::FillSongPaneFromSearch() {
    ClearSongPane();
    WaitCursorScope wait(*frame_);
    // The rows are where the hits stand; their texts are read when they are shown. The hits move
    // over to the rows, so that a search with a million hits holds them once.
    const std::int32_t count = songResults_.Count();
    const float totalMb = songResults_.totalMb;
    songs_ = std::move(static_cast<SongList&>(songResults_));
    songResults_.Clear();
    songPane_->SongRowsReset();
    UpdateSongPaneStatus(count, totalMb);
}

void CPesnarikDoc::ClearSongPane() {
    songs_.Clear();
    songPane_->SongRowsReset();
}

bool CPesnarikDoc::SongRowAt(std::int32_t row, SongRow& shown) const {
    return ReadSongRow(songLines_, lists_, songs_, row, songSearchShown_ != 0, shown);
}

void CPesnarikDoc::UpdateSongPaneStatus(std::int32_t count, float mb) {
    frame_->SetPaneText(kPaneSongSize, MegabytesText(mb));
    frame_->SetPaneText(kPaneSongCount, SongCountText(count));
}

} // namespace zv
