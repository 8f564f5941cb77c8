#pragma once

#include "catalogue/CatalogueIndex.h"
#include "catalogue/ListFiles.h"
#include "catalogue/Search.h"
#include "catalogue/SearchResults.h"
#include "catalogue/SongList.h"
#include "catalogue/VendorFile.h"
#include "document/DocumentWindow.h"
#include "selection/PersonalData.h"
#include "selection/Selection.h"
#include "selection/SelectionHistory.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zv {

// What a load of a selection file found.
struct SelectionLoad {
    bool opened = false;     // false: the file could not be read and nothing was changed
    std::vector<bool> found; // per song line of the file: whether a list file holds the song

    std::int32_t Missing() const;
};

// The panes as the source of a drag and the target of a drop.
enum DragPane : std::int32_t {
    kNoPane = 0, // no drag started yet, or data that did not come from one of our panes
    kPerformerPane = 1,
    kSongPane = 2,
    kSelectionPane = 3,
};

// The document: owns the whole state of a run (list files, catalogue index, search results, the
// song list, the current performer, the selection with its kind, flags and file, and both copies
// of the personal data) and carries out the commands. It reaches the window only through the
// interfaces of DocumentWindow.h.
class CPesnarikDoc {
public:
    // programFolder is the folder that holds the list files; personalDataPath the file in which
    // the personal data is kept between runs (empty: none is kept). The personal data is loaded
    // here.
    CPesnarikDoc(std::string programFolder, std::string personalDataPath);
    CPesnarikDoc(const CPesnarikDoc&) = delete;
    CPesnarikDoc& operator=(const CPesnarikDoc&) = delete;

    // Attaches the parts of the window; parts left null get their interfaces' defaults.
    void AttachWindow(const DocumentWindow& window);
    // How many threads the index build, the song search and the orderings may use at most (1 unless
    // set); they take fewer where the list files or the index are small (ThreadsToRead,
    // ThreadsToOrder).
    void SetThreads(std::size_t threads) { threads_ = threads; }

    // Runs one of the user's commands. When the memory runs out on the way, the selection goes back
    // to what it was before the command, the panes and the status bar show the document as it is
    // and the user is told; false then. Commands that replace a whole part of the state (a load,
    // an ordering, a search) build the new part first and put it in place at the end.
    bool RunCommand(const std::function<void()>& command);
    // Folders to look for the list files in, in turn, in place of the program folder alone: the
    // first that holds any is taken, and when none does the message names them all.
    void SetListFolders(std::vector<std::string> folders) { listFolders_ = std::move(folders); }

    // Start-up load, run once after the main window is shown: finds and indexes the list files and
    // lists the first one. Always true: the program runs on with whatever the catalogue holds.
    bool LoadCatalogue();
    // Finds the list files and fills the list chooser; false when there is none.
    bool DiscoverListFiles();
    void BuildIndex();
    std::vector<std::int32_t> EntriesOfListFile(std::int32_t fileNumber) const;
    // The list chooser's choice changed.
    void OnListChosen();

    // Performer pane: lists the entries of one list file.
    void FillPerformerPane(std::int32_t fileNumber);
    // Shows the songs of the first marked performer row in the song pane.
    void ShowPerformerSongs();
    // Shows the songs of one index entry, as a click on its row does.
    void ShowEntrySongs(std::int32_t entry);

    // Song pane: the songs of one index entry, the song-search results, or nothing.
    void ReadSongsOfEntry(const std::string& performerName, std::uint64_t offset, std::int32_t fileNumber,
                          std::string recencyCode);
    void FillSongPaneFromSearch();
    void ClearSongPane();
    // Reads the texts of a song pane row from its list file; false when they cannot be read (the
    // list file changed since the row was found in it), and the row is then left empty.
    bool SongRowAt(std::int32_t row, SongRow& shown) const;
    // Writes the song pane's count and size into status panes 1 and 2.
    void UpdateSongPaneStatus(std::int32_t count, float mb);

    // Ordering of the performers (commands "Sortiraj po nazivu izvodjaca" and "Sortiraj po
    // aktulenosti"): reorders the index and lists the shown list file again in the new order.
    void SortByName();
    void SortByRecency();

    // Search (commands "Nadji izvodjaca" and "Nadji pesmu"): asks for the text, then searches.
    void FindPerformer();
    void FindSong();
    // Finds the performers whose name holds the query across all list files and, when there are
    // any, lists them in the performer pane in place of the list file.
    void SearchPerformers(const SearchQuery& query);
    // Finds the songs whose title holds the query across all list files and lists them in the
    // song pane.
    void SearchSongs(const SearchQuery& query);
    // The same for a typed query, searched as users type; its bytes stand in the encoding in which
    // the window puts typed text (TypedEncoding).
    void SearchPerformers(std::string query) { SearchPerformers(TypedQuery(std::move(query))); }
    void SearchSongs(std::string query) { SearchSongs(TypedQuery(std::move(query))); }
    SearchQuery TypedQuery(std::string query) const;
    // The encoding of each list file, by file number, found in the files the first time it is asked for.
    const std::vector<TextEncoding>& ListEncodings() const;
    // Performer pane: lists the performer-search results.
    void FillPerformerPaneFromSearch();

    // The selection and its totals.
    // Empties the entries and zeroes the totals; the pane, the flags and the kind stay.
    void ClearSelection();
    // Appends an entry without duplicate or capacity test (the load's way of adding).
    void AppendEntry(std::string_view performer, std::string_view title, float sizeMb,
                     std::string_view recencyCode, std::string_view songKey, std::string_view durationText);
    // Removes entry j and its pane row; the caller repaints and updates the status texts.
    void RemoveEntry(std::int32_t j);
    // Writes the selection's size, count and duration into status panes 4, 3 and 5.
    void UpdateSelectionStatus();

    // Kinds and limits.
    void ChooseSelectionKind();
    bool CheckCapacity(float sizeMb, std::int32_t durationSeconds) const;
    // The capacity question: Yes saves the selection and, once it is saved, starts a new one
    // (true). No, or a save that did not take place, leaves the selection as it is (false).
    bool AskNewSelection();
    // Starts a new empty selection of kind 1 with no file.
    void NewSelection();
    // Command "Nova izborna lista": offers to save, then starts a new selection unless a save the
    // user asked for did not take place.
    void OnSelectionNew();

    // Editing.
    // Adds one song unless the selection already holds its performer and title or the user
    // declines at the capacity limit (which sets stopAdding).
    void AddSong(std::string_view performer, std::string_view title, float sizeMb,
                 std::string_view recencyCode, std::string_view songKey, std::string_view durationText);
    void AddMarkedSongs();
    void AddShownSongs();
    void AddMarkedPerformers();
    // Adds the songs of one performer group read from its list file, from the byte offset on.
    // False when the list file changed since the index was built: nothing is added then.
    bool AddGroupSongs(const std::string& performerName, std::int32_t fileNumber, std::uint64_t offset,
                       std::string_view group);
    void RemoveMarked();
    void RemoveAll();
    // Orders the entries by performer, then title, in byte order.
    void SortSelection();

    // Taking edits of the selection back ("Ponisti") and doing them again ("Ponovi"): the entries,
    // the totals, the pane, the status texts and the modified flag return to the state before or
    // after the edit. Nothing happens when there is no such edit.
    void Undo();
    void Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    const SelectionHistory& History() const { return history_; }

    // The selection file.
    // Command "Snimanje izborne liste". True when the selection is saved afterwards (written
    // now, or already saved and unchanged); false when the save did not take place.
    bool OnSelectionSave();
    // Confirms the personal data in the dialog, then writes the selection to filePath.
    bool WriteSelectionFile();
    // Writes the selection with the present personal data to path, through a temporary file.
    // On success the selection counts as saved; on failure a message names the path and the
    // flags stay.
    bool StoreSelectionFile(const std::string& path);
    // Asks whether to save a modified selection. False only when the user answered Yes and the
    // save did not take place, so that the caller does not go on.
    bool OfferToSaveSelection();
    // Before the program closes: false keeps it open (a save the user asked for failed).
    bool SaveModified();
    // When the program closes: keeps the personal data in its file.
    void OnCloseDocument();
    // Command "Ucitavanje izborne liste".
    void OnSelectionOpen();
    // Replaces the selection with the songs of a selection file, found again in the list files.
    // A file that cannot be read changes nothing.
    SelectionLoad LoadSelectionFile(const std::string& path);
    // Appends the song of one list-file line.
    void AddLoadedSong(std::string line);

    // Personal data.
    void LoadPersonalData();
    // Writes the stored personal data to its file; on failure error says why.
    bool SavePersonalData(int& error);
    // Shows the personal-data dialog filled with the order's data; true when confirmed, after
    // which both copies hold the confirmed values.
    bool EditPersonalData();

    // Drag and drop between the panes.
    // A drag started in this pane; it stays the source of drops until the next drag starts.
    void BeginDrag(std::int32_t source);
    std::int32_t DragSource() const { return dragSource_; }
    // A drop on the song pane or the selection pane (target) of a drag whose data names source,
    // kNoPane for data from elsewhere. Acts only when source is the pane the last drag started
    // in: rows of the selection pane move to dropRow, anything else goes to HandleDrop.
    void Drop(std::int32_t source, std::int32_t target, std::int32_t dropRow);
    // Performers dropped on the song pane show the first marked performer's songs; performers or
    // songs dropped on the selection pane add their songs. Any other pair does nothing.
    void HandleDrop(std::int32_t target);
    // Moves the marked selection rows next to the row dropRow, entries and pane rows together:
    // rows from above land below it, rows from below land above it. Afterwards no row is marked
    // and the selection counts as modified; the totals stay.
    void MoveSelectedRows(std::int32_t dropRow);

    // Comparison with another selection file.
    void OnSelectionCompare();
    // Highlights the rows whose songs the other file holds and reports the number of matching
    // pairs, which it returns; -1 when the file cannot be read. The selection never changes.
    std::int64_t CompareWithSelectionFile(const std::string& path);

    // The vendor's own texts from prodavac.ini beside the list files, read by the start-up load;
    // a file that cannot be used is told once and the program's own texts stand.
    void LoadVendorFile();
    const Vendor& VendorTexts() const { return vendor_; }

    const std::string& Title() const { return title_; }
    const std::string& ProgramFolder() const { return programFolder_; }
    const ListFiles& Lists() const { return lists_; }
    const CatalogueIndex& Index() const { return index_; }
    const SongList& Songs() const { return songs_; }
    const PerformerResults& FoundPerformers() const { return performerResults_; }
    const SongResults& FoundSongs() const { return songResults_; }

    // The rows of the performer pane: a list file's entries, or the performer-search results.
    std::int32_t PerformerRowCount() const;
    std::string_view PerformerRowText(std::int32_t row) const;
    // The index entry behind a row while a list file is shown.
    std::int32_t PerformerRowEntry(std::int32_t row) const { return PerformerRows()[row]; }

    std::int32_t ShownListFile() const { return shownListFile_; }
    bool OrderedByName() const { return orderedByName_ != 0; }
    bool OrderedByRecency() const { return orderedByRecency_ != 0; }
    bool PerformerSearchShown() const { return performerSearchShown_ != 0; }
    bool SongSearchShown() const { return songSearchShown_ != 0; }
    const std::string& CurrentPerformer() const { return currentPerformer_; }
    std::int32_t SelectionKind() const { return selectionKind_; }

    // The selection pane's rows are the entries.
    const Selection& SelectionEntries() const { return selection_; }
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified) { modified_ = modified; }
    bool Untitled() const { return untitled_ != 0; }
    bool StopAdding() const { return stopAdding_ != 0; }
    const std::string& FilePath() const { return filePath_; }
    const PersonalData& StoredPersonalData() const { return storedPersonalData_; }
    const PersonalData& OrderPersonalData() const { return orderPersonalData_; }
    const std::string& PersonalDataPath() const { return personalDataPath_; }

private:
    void ListInNewOrder();
    // True when the list file still is what the index was built from, so its offsets fit.
    bool ListFileUnchanged(std::int32_t fileNumber) const;
    // Tells the user that a list file changed (or vanished) since the index was built, so that
    // its songs cannot be read before the program starts again.
    void ReportChangedListFile(std::int32_t fileNumber);
    // Names the list files that could not be read and were left out.
    void ReportUnreadableListFiles(const std::vector<std::string>& paths);
    // Adds the song of one song-pane row: a performer's song or a song-search result. False when
    // its line cannot be read.
    bool AddSongPaneRow(std::int32_t row);
    // Adds the songs of these rows until the user declines at the limit, then refreshes.
    void AddSongPaneRows(const RowRanges& rows);
    // After an add: repaints the selection pane, shows the last row added, updates the status.
    void FinishAdding();
    // The history: forgets its steps when the selection was saved, loaded or started anew (modified
    // is the flag of the state now), and tells the window what can be taken back or done again.
    void ClearHistory(bool modified);
    void HistoryChanged();
    // An add records one step however many songs it adds: where they begin and the totals before.
    void BeginAddStep();
    // Records the entries' new order (entry order[i] is now at position i) unless nothing moved.
    void RecordOrder(std::vector<std::int32_t> order);
    // Takes one step of the history back or forward and shows the selection as it is then.
    void StepHistory(bool (SelectionHistory::*step)(Selection&));

    // Tells, once, that the personal-data file could not be read at the start.
    void ReportUnreadPersonalData();

    // What a command may have left half-done of the selection, as it was before the command.
    struct SelectionBefore {
        std::uint64_t generation = 0;
        std::int32_t count = 0;
        float totalMb = 0.0f;
        std::int32_t totalSeconds = 0;
        bool modified = false;
        std::int32_t stopAdding = 0;
        std::uint64_t historyChanges = 0;
    };
    // Puts the selection back after a command that ran out of memory: entries appended since are
    // taken away again. A selection emptied since (a new one was started) is emptied again;
    // entries removed, each of them whole, stay removed.
    void BackToSelection(const SelectionBefore& before);

    IPerformerPane* performerPane_;
    ISongPane* songPane_;
    ISelectionPane* selectionPane_;
    IFrame* frame_;
    IUserDialogs* dialogs_;

    std::string title_;
    std::int32_t shownListFile_ = 0;
    CatalogueIndex index_;
    std::size_t threads_ = 1; // for the index build, the song search and the orderings
    std::int32_t orderedByName_ = 1;
    std::int32_t orderedByRecency_ = 0;
    ListFiles lists_;
    std::int32_t untitled_ = 1;
    std::string filePath_;
    std::int32_t stopAdding_ = 0;
    std::int32_t songSearchShown_ = 0;
    std::int32_t performerSearchShown_ = 0;
    std::string programFolder_;
    std::vector<std::string> listFolders_;
    PerformerResults performerResults_;
    mutable std::vector<TextEncoding> listEncodings_; // found when first asked for
    SongResults songResults_;
    std::string currentPerformer_;
    std::int32_t selectionKind_ = 1;
    Selection selection_;
    // Counts the times the selection was emptied, so that a command's undoing knows whether the
    // entries before it are still there.
    std::uint64_t selectionGeneration_ = 0;
    SelectionHistory history_;
    // While an add runs: the place of its first song and the totals before it; -1 otherwise.
    std::int32_t addFrom_ = -1;
    SelectionTotals addBefore_;
    PersonalData storedPersonalData_{};
    std::string personalDataPath_;
    PersonalData orderPersonalData_{};
    // The personal-data file could not be read at the start, and no data was confirmed since: it
    // may still hold the customer's data, which the blanks standing in for it must not replace.
    bool personalDataUnread_ = false;
    bool personalDataUnreadTold_ = false;
    bool modified_ = false;
    std::int32_t dragSource_ = kNoPane;
    Vendor vendor_ = DefaultVendor();

    // The index entry of each performer pane row, worked out when first asked for after the pane
    // was refilled: the load and every ordering refill it, and where no pane shows it (the
    // command-line tool) the pass over the whole index is never made.
    const std::vector<std::int32_t>& PerformerRows() const;
    mutable std::vector<std::int32_t> performerRows_;
    mutable bool performerRowsStale_ = false;
    std::int32_t performerRowsFile_ = 0; // the list file the rows are of
    SongList songs_;
    // Reads the song pane's rows from their lines; what it keeps of a file is no state of the
    // document's.
    mutable SongLineReader songLines_;
    // The selection row that the last song added went into, during an add; -1 before one.
    std::int32_t lastAddedRow_ = -1;
};

} // namespace zv
