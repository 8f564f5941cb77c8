#pragma once

#include "catalogue/CatalogueIndex.h"
#include "catalogue/ListFiles.h"
#include "catalogue/SearchResults.h"
#include "catalogue/SongList.h"
#include "document/DocumentWindow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// The document: owns the whole state of a run (list files, catalogue index, search results, the
// song list, the current performer) and carries out the commands. It reaches the window only
// through the interfaces of DocumentWindow.h.
class CPesnarikDoc {
public:
    // programFolder is the folder that holds the list files.
    explicit CPesnarikDoc(std::string programFolder);
    CPesnarikDoc(const CPesnarikDoc&) = delete;
    CPesnarikDoc& operator=(const CPesnarikDoc&) = delete;

    void SetPerformerPane(IPerformerPane* pane);
    void SetSongPane(ISongPane* pane);
    void SetStatusBar(IStatusBar* bar);
    void SetListChooser(IListChooser* chooser);
    void SetMessages(IMessages* messages);
    void SetWaitCursor(IWaitCursor* cursor);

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
    // Writes the song pane's count and size into status panes 1 and 2.
    void UpdateSongPaneStatus(std::int32_t count, float mb);

    const std::string& Title() const { return title_; }
    const std::string& ProgramFolder() const { return programFolder_; }
    const ListFiles& Lists() const { return lists_; }
    const CatalogueIndex& Index() const { return index_; }
    const SongList& Songs() const { return songs_; }
    const PerformerResults& FoundPerformers() const { return performerResults_; }
    const SongResults& FoundSongs() const { return songResults_; }
    SongResults& FoundSongsForUpdate() { return songResults_; }

    // The rows of the performer pane: a list file's entries, or the performer-search results.
    std::int32_t PerformerRowCount() const;
    const std::string& PerformerRowText(std::int32_t row) const;
    // The index entry behind a row while a list file is shown.
    std::int32_t PerformerRowEntry(std::int32_t row) const { return performerRows_[row]; }

    std::int32_t ShownListFile() const { return shownListFile_; }
    bool OrderedByName() const { return orderedByName_ != 0; }
    bool OrderedByRecency() const { return orderedByRecency_ != 0; }
    bool PerformerSearchShown() const { return performerSearchShown_ != 0; }
    bool SongSearchShown() const { return songSearchShown_ != 0; }
    const std::string& CurrentPerformer() const { return currentPerformer_; }
    std::int32_t SelectionKind() const { return selectionKind_; }

private:
    void ChooseSelectionKind();

    IPerformerPane* performerPane_;
    ISongPane* songPane_;
    IStatusBar* statusBar_;
    IListChooser* listChooser_;
    IMessages* messages_;
    IWaitCursor* waitCursor_;

    std::string title_;
    std::int32_t shownListFile_ = 0;
    CatalogueIndex index_;
    std::int32_t orderedByName_ = 1;
    std::int32_t orderedByRecency_ = 0;
    ListFiles lists_;
    std::int32_t songSearchShown_ = 0;
    std::int32_t performerSearchShown_ = 0;
    std::string programFolder_;
    PerformerResults performerResults_;
    SongResults songResults_;
    std::string currentPerformer_;
    std::int32_t selectionKind_ = 1;

    std::vector<std::int32_t> performerRows_; // index entry of each performer pane row
    SongList songs_;
};

} // namespace zv
