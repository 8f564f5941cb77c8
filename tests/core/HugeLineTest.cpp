#include "catalogue/CatalogueIndex.h"
#include "catalogue/Search.h"
#include "catalogue/SongList.h"
#include "tests/core/SongRows.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::TempFolder;

// A damaged list file: one song line of 50 MB without a line end. Every reader must take it as a
// line like any other, whole, and go on.
TEST(HugeLine, EveryReaderTakesAFiftyMegabyteLineWithoutEnd) {
    TempFolder dir;
    std::string title(50u << 20, 't');
    std::string bytes = "h\r\nh\r\n2026-01   ;03:00;1048576   ;Ana;x;" + title + ";key";
    ListFiles files;
    files.Add(dir.Write("a.lst", bytes), "a");
    bytes.clear();
    bytes.shrink_to_fit();

    CatalogueIndex index;
    BuildIndex(files, index);
    ASSERT_EQ(index.Count(), 1);
    EXPECT_EQ(index.performer[0], "Ana");
    EXPECT_EQ(index.offset[0], 6u);

    SongList songs;
    ReadSongsOfEntry({files, 0, index.offset[0], index.performer[0], index.recencyCode[0], false}, songs);
    ASSERT_EQ(songs.Count(), 1);
    std::vector<SongRow> rows = test::ReadRows(files, songs, false);
    EXPECT_EQ(rows[0].title.size(), title.size());
    EXPECT_EQ(rows[0].songKey, "key");

    SongResults found;
    SearchSongs(files, "ttt", found);
    ASSERT_EQ(found.Count(), 1);
    rows = test::ReadRows(files, found, true);
    EXPECT_EQ(rows[0].songKey, "key");
    EXPECT_EQ(rows[0].shownTitle.size(), title.size() + 5); // " -Ana"
    SearchSongs(files, "tu", found);
    EXPECT_EQ(found.Count(), 0);
}

} // namespace
} // namespace zv
