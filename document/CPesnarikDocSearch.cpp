// The document's performer ordering and search commands.

#include "base/Threads.h"
#include "base/UserTexts.h"
#include "catalogue/IndexOrder.h"
#include "catalogue/Search.h"
#include "document/CPesnarikDoc.h"
#include "document/WaitCursorScope.h"

namespace zv {

// After a reordering the shown list file is listed again and its songs are put away. Search
// results are copies and keep their order; the panes showing them stay as they are.
void CPesnarikDoc::ListInNewOrder() {
    if (performerSearchShown_ == 0) {
        FillPerformerPane(shownListFile_);
        ClearSongPane();
    }
}

void CPesnarikDoc::SortByName() {
    if (orderedByName_ != 0)
        return;
    WaitCursorScope wait(*frame_);
    // The ordering puts the index in its new order whole or not at all.
    SortIndexByName(index_, ThreadsToOrder(index_.Count(), threads_));
    orderedByName_ = 1;
    orderedByRecency_ = 0;
    ListInNewOrder();
}

void CPesnarikDoc::SortByRecency() {
    if (orderedByRecency_ != 0)
        return;
    WaitCursorScope wait(*frame_);
    SortIndexByRecency(index_, ThreadsToOrder(index_.Count(), threads_));
    orderedByName_ = 0;
    orderedByRecency_ = 1;
    ListInNewOrder();
}

void CPesnarikDoc::FindPerformer() {
    std::string query;
    if (dialogs_->AskPerformerQuery(query))
        SearchPerformers(std::move(query));
}

void CPesnarikDoc::FindSong() {
    std::string query;
    if (dialogs_->AskSongQuery(query))
        SearchSongs(std::move(query));
}

const std::vector<TextEncoding>& CPesnarikDoc::ListEncodings() const {
    // The list files are found once in a run.
    if (listEncodings_.size() != lists_.Count())
        listEncodings_ = DetectFileEncodings(lists_.Paths());
    return listEncodings_;
}

SearchQuery CPesnarikDoc::TypedQuery(std::string query) const {
    const TextEncoding encoding = TypedEncoding(ListEncodings(), shownListFile_);
    return SearchQuery{std::move(query), encoding, false};
}

void CPesnarikDoc::SearchPerformers(const SearchQuery& query) {
    {
        WaitCursorScope wait(*frame_);
        performerResults_.Clear();
        if (performerSearchShown_ != 0)
            performerPane_->PerformerRowsReset(); // the pane shows the emptied results
        if (query.exact)
            zv::SearchPerformers(index_, query, {}, performerResults_);
        else
            zv::SearchPerformers(index_, query, ListEncodings(), performerResults_);
    }
    // The wait is over while the count is shown: the user answers the message.
    const std::int32_t count = performerResults_.Count();
    dialogs_->ShowMessage(text::kPerformersFound + std::to_string(count));
    if (count > 0) {
        frame_->SetListChooserText(text::kSearchResults);
        performerSearchShown_ = 1;
        FillPerformerPaneFromSearch();
    }
}

void CPesnarikDoc::FillPerformerPaneFromSearch() {
    performerPane_->PerformerRowsReset();
}

void CPesnarikDoc::SearchSongs(const SearchQuery& query) {
    std::string message;
    std::vector<std::size_t> unreadable;
    {
        WaitCursorScope wait(*frame_);
        // Encodings not found yet are found by the search itself, each list's on the thread that
        // searches it.
        const bool known = listEncodings_.size() == lists_.Count();
        zv::SearchSongs(lists_, query, known ? &listEncodings_ : nullptr, songResults_, &unreadable,
                        ThreadsToRead(lists_.Bytes(), threads_));
        message = text::kSongsFound + std::to_string(songResults_.Count());
    }
    // A list that vanished since the start is left out of the search, and the user is told so
    // before the count, which would otherwise pass for the whole catalogue's.
    std::vector<std::string> left;
    for (std::size_t f : unreadable)
        left.push_back(lists_[f].path);
    ReportUnreadableListFiles(left);
    dialogs_->ShowMessage(message);
    if (songResults_.Count() > 0)
        songSearchShown_ = 1;
    FillSongPaneFromSearch();
}

} // namespace zv
