#include "document/CPesnarikDoc.h"
#include "tests/core/FakeWindow.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::FakeWindow;
using test::SongLine;
using test::TempFolder;

using Names = std::vector<std::string>;

// "Narodna": Bojana (codes 2024-01, 2025-06), Ana, ANALOG; "Zabavna": Zoran, Ana.
class DocumentSearch : public testing::Test {
protected:
    void SetUp() override {
        std::string h = "h\r\nh\r\n";
        dir_.Write("Narodna.lst",
                   h + Line("2024-01", "Bojana", "Ljubav moja", "k1") +
                       Line("2025-06", "Bojana", " Ljubavi", "k2") + Line("2024-01", "Bojana", "Zima", "k3") +
                       Line("2023-03", "Ana", "Leto", "k4") + Line("2025-06", "ANALOG", "Signal", "k5"));
        dir_.Write("Zabavna.lst",
                   h + Line("2026-01", "Zoran", "Jesen", "k6") + Line("2023-03", "Ana", "Prolece", "k7"));
        window_.AttachTo(doc_);
        doc_.LoadCatalogue();
    }
    static std::string Line(const char* code, const char* performer, const char* title, const char* key) {
        return SongLine(code, "03:00", "1048576", performer, title, key) + "\r\n";
    }
    Names PerformerRows() const {
        Names rows;
        for (std::int32_t r = 0; r < doc_.PerformerRowCount(); ++r)
            rows.emplace_back(doc_.PerformerRowText(r));
        return rows;
    }
    Names SongTitles() const { return test::SongColumn(doc_); }
    void Click(int row) {
        window_.performers.marked = {row};
        doc_.ShowPerformerSongs();
    }

    TempFolder dir_;
    FakeWindow window_;
    CPesnarikDoc doc_{dir_.Path(), std::string()};
};

TEST_F(DocumentSearch, NameOrderRightAfterStartChangesNothing) {
    int resets = window_.performers.resets;
    int waits = window_.wait.shown;
    doc_.SortByName();
    EXPECT_EQ(window_.performers.resets, resets);
    EXPECT_EQ(window_.wait.shown, waits);
    EXPECT_TRUE(doc_.OrderedByName());
    EXPECT_EQ(PerformerRows(), (Names{"Bojana", "Ana", "ANALOG"}));
}

TEST_F(DocumentSearch, RecencyOrderListsEveryGroupMostRecentFirst) {
    Click(0);
    EXPECT_EQ(window_.status.panes[1], "3 pesama");
    doc_.SortByRecency();
    EXPECT_TRUE(doc_.OrderedByRecency());
    EXPECT_FALSE(doc_.OrderedByName());
    // Of the equal codes 2025-06, ANALOG comes before Bojana: the order an exchange sort leaves.
    EXPECT_EQ(PerformerRows(), (Names{"ANALOG", "Bojana", "Bojana", "Ana"}));
    // The song pane is emptied; its status texts stay.
    EXPECT_EQ(doc_.Songs().Count(), 0);
    EXPECT_EQ(window_.status.panes[1], "3 pesama");
    EXPECT_EQ(window_.wait.depth, 0);

    // A group's row shows only the songs with the group's code.
    Click(1);
    EXPECT_EQ(SongTitles(), (Names{"Ljubavi"}));
    Click(2);
    EXPECT_EQ(SongTitles(), (Names{"Ljubav moja", "Zima"}));

    doc_.SortByRecency(); // already in force: nothing
    EXPECT_EQ(SongTitles(), (Names{"Ljubav moja", "Zima"}));

    doc_.SortByName();
    EXPECT_TRUE(doc_.OrderedByName());
    EXPECT_EQ(PerformerRows(), (Names{"ANALOG", "Ana", "Bojana"}));
    EXPECT_EQ(doc_.Songs().Count(), 0);
    Click(2);
    EXPECT_EQ(SongTitles(), (Names{"Ljubav moja", "Ljubavi", "Zima"}));
}

TEST_F(DocumentSearch, PerformerSearchListsHitsOfAllListsInIndexOrder) {
    doc_.SearchPerformers("ana");
    EXPECT_EQ(window_.messages.shown, (Names{"Broj nadjenih izvodjaca : 4"}));
    EXPECT_EQ(PerformerRows(), (Names{"Bojana", "Ana", "ANALOG", "Ana"}));
    EXPECT_TRUE(doc_.PerformerSearchShown());
    EXPECT_EQ(window_.chooser.text, "Rezultati pretrazivanja");
    EXPECT_EQ(window_.wait.depth, 0);

    // A click shows the songs of that hit, whatever list it comes from.
    Click(3);
    EXPECT_EQ(doc_.CurrentPerformer(), "Ana");
    EXPECT_EQ(SongTitles(), (Names{"Prolece"}));

    // Reordering keeps the hits and both panes as they are.
    int resets = window_.performers.resets;
    doc_.SortByRecency();
    EXPECT_EQ(window_.performers.resets, resets);
    EXPECT_EQ(PerformerRows(), (Names{"Bojana", "Ana", "ANALOG", "Ana"}));
    EXPECT_EQ(SongTitles(), (Names{"Prolece"}));

    // In recency order a run with two groups is still found once, and the hits follow the new order.
    doc_.SearchPerformers("o");
    EXPECT_EQ(PerformerRows(), (Names{"Zoran", "ANALOG", "Bojana"}));

    // Choosing the list that was shown before lists it again, in the new order.
    window_.chooser.current = 0;
    doc_.OnListChosen();
    EXPECT_FALSE(doc_.PerformerSearchShown());
    EXPECT_EQ(PerformerRows(), (Names{"ANALOG", "Bojana", "Bojana", "Ana"}));
}

TEST_F(DocumentSearch, PerformerSearchWithoutHits) {
    // While a list is shown: only the message.
    doc_.SearchPerformers("xyz");
    EXPECT_EQ(window_.messages.shown, (Names{"Broj nadjenih izvodjaca : 0"}));
    EXPECT_FALSE(doc_.PerformerSearchShown());
    EXPECT_EQ(window_.chooser.text, "");
    EXPECT_EQ(PerformerRows(), (Names{"Bojana", "Ana", "ANALOG"}));

    // While hits are shown: the pane is emptied and stays in the hits state.
    doc_.SearchPerformers("zor");
    doc_.SearchPerformers("xyz");
    EXPECT_TRUE(doc_.PerformerSearchShown());
    EXPECT_EQ(doc_.PerformerRowCount(), 0);
    EXPECT_EQ(window_.chooser.text, "Rezultati pretrazivanja");
    window_.performers.marked = {0};
    doc_.ShowPerformerSongs(); // a stale marked row reads nothing
    EXPECT_EQ(doc_.Songs().Count(), 0);
}

TEST_F(DocumentSearch, SongSearchReplacesTheSongPane) {
    doc_.SearchSongs(" ljub");
    EXPECT_EQ(window_.messages.shown, (Names{"Broj nadjenih pesama : 1"}));
    EXPECT_EQ(SongTitles(), (Names{"Ljubavi -Bojana"}));
    EXPECT_TRUE(doc_.SongSearchShown());
    EXPECT_EQ(window_.status.panes[1], "1 pesama");

    // No hits: the pane is emptied, the flag keeps its value.
    doc_.SearchSongs("nema");
    EXPECT_EQ(window_.messages.shown.back(), "Broj nadjenih pesama : 0");
    EXPECT_EQ(doc_.Songs().Count(), 0);
    EXPECT_TRUE(doc_.SongSearchShown());
    EXPECT_EQ(window_.status.panes[1], "0 pesama");
    EXPECT_EQ(window_.status.panes[2], "0.00  MB");

    // The empty query finds every song.
    doc_.SearchSongs("");
    EXPECT_EQ(doc_.Songs().Count(), 7);

    // A click in an empty part of the performer pane leaves the hits; a performer replaces them.
    window_.performers.marked = {};
    doc_.ShowPerformerSongs();
    EXPECT_EQ(doc_.Songs().Count(), 7);
    Click(1);
    EXPECT_FALSE(doc_.SongSearchShown());
    EXPECT_EQ(SongTitles(), (Names{"Leto"}));
}

// The hits hold where their songs stand, not the songs' texts: after the search a list file that
// changed shows none of its hits and adds none of them, and the user learns why.
TEST_F(DocumentSearch, HitsOfAListThatChangedAfterTheSearchAreNeitherShownNorAdded) {
    doc_.SearchSongs("");
    ASSERT_EQ(doc_.Songs().Count(), 7);
    dir_.Write("Narodna.lst", "h\r\nh\r\n" + Line("2026-02", "Nova", "Pesma koje nije bilo", "n1"));
    EXPECT_EQ(SongTitles(), (Names{"", "", "", "", "", "Jesen -Zoran", "Prolece -Ana"}));
    window_.messages.shown.clear();
    doc_.AddShownSongs();
    const Selection& added = doc_.SelectionEntries();
    ASSERT_EQ(added.Count(), 2);
    EXPECT_EQ(added.Title(0), "Jesen");
    EXPECT_EQ(added.Title(1), "Prolece");
    EXPECT_EQ(window_.messages.shown,
              (Names{"Lista je promenjena posle pokretanja programa, ponovo pokrenite program : " +
                     dir_.File("Narodna.lst")}));

    // A new search reads the list as it is now.
    doc_.SearchSongs("koje");
    EXPECT_EQ(SongTitles(), (Names{"Pesma koje nije bilo -Nova"}));
}

// The hits and the rows replaced by a search without hits give their memory back; the hits of a
// search are held once, as the song pane's rows.
TEST_F(DocumentSearch, ASearchWithoutHitsHandsBackTheMemoryOfTheLastHits) {
    doc_.SearchSongs("");
    ASSERT_EQ(doc_.Songs().Count(), 7);
    EXPECT_EQ(doc_.FoundSongs().offset.capacity(), 0u);
    doc_.SearchSongs("nema");
    EXPECT_EQ(doc_.FoundSongs().offset.capacity(), 0u);
    EXPECT_EQ(doc_.Songs().offset.capacity(), 0u);
    EXPECT_EQ(doc_.Songs().fileNumber.capacity(), 0u);
}

// The counts are told when the search is over: no wait cursor over a message the user answers.
TEST_F(DocumentSearch, TheCountsAreToldAfterTheWait) {
    doc_.SearchPerformers("ana");
    doc_.SearchSongs("a");
    EXPECT_EQ(window_.messages.shown.size(), 2u);
    EXPECT_EQ(window_.messages.whileWaiting, 0);
}

TEST_F(DocumentSearch, TheDialogsAskForTheText) {
    doc_.FindPerformer(); // cancelled
    doc_.FindSong();      // cancelled
    EXPECT_EQ(window_.search.asked, 2);
    EXPECT_TRUE(window_.messages.shown.empty());

    window_.search.performerQueries = {"zoran"};
    window_.search.songQueries = {"JESEN"};
    doc_.FindPerformer();
    EXPECT_EQ(PerformerRows(), (Names{"Zoran"}));
    doc_.FindSong();
    EXPECT_EQ(SongTitles(), (Names{"Jesen -Zoran"}));
    EXPECT_EQ(window_.messages.shown, (Names{"Broj nadjenih izvodjaca : 1", "Broj nadjenih pesama : 1"}));
}

} // namespace
} // namespace zv
