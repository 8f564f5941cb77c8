// Searching as users type: the folding of letters in both encodings, the matcher built on it, the
// encoding a list is read in, and the song search's line filter against every line looked at.

#include "base/LetterFold.h"

#include "base/TextEncoding.h"
#include "catalogue/Search.h"
#include "tests/core/SongRows.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>
#include <random>

namespace zv {
namespace {

constexpr TextEncoding kCp = TextEncoding::Windows1250;
constexpr TextEncoding kUtf = TextEncoding::Utf8;

TEST(FoldLetters, GivesThePlainSpellingInLowerCase) {
    struct Case {
        const char* text;
        TextEncoding encoding;
        const char* folded;
    } cases[] = {
        // Windows-1250: Š š Ž ž Č č Ć ć Đ đ
        {"\x8A\x9A\x8E\x9E\xC8\xE8\xC6\xE6\xD0\xF0", kCp, "sszzccccdjdj"},
        {"\x8A"
         "abanovi\xE6",
         kCp, "sabanovic"},
        {"\xD0or\xF0"
         "e",
         kCp, "djordje"},
        {"DJORDJE", kCp, "djordje"},
        {"Djordje", kCp, "djordje"},
        // UTF-8: the same letters as two-byte sequences
        {"\xC5\xA0\xC5\xA1\xC5\xBD\xC5\xBE\xC4\x8C\xC4\x8D\xC4\x86\xC4\x87\xC4\x90\xC4\x91", kUtf,
         "sszzccccdjdj"},
        {"\xC4\x90or\xC4\x91"
         "e",
         kUtf, "djordje"},
        // Other bytes stay as FoldAscii leaves them.
        {"\xE9t\xE9", kCp, "\xE9t\xE9"}, // é is no Serbian letter
        {"\xC3\xA9", kUtf, "\xC3\xA9"},  // nor in UTF-8
        {"\xC4\x8A", kUtf, "\xC4\x8A"},  // Ċ shares its lead byte with Č
        {"\xC5", kUtf, "\xC5"},          // a sequence cut at the end
        {"\xC5\xC5\xA0", kUtf, "\xC5s"}, // a lead byte without its rest, then Š
        {"\xC5\xA0", kCp, "\xC5\xA0"},   // the UTF-8 bytes of Š read as Windows-1250
        {"\x8A", kUtf, "\x8A"},          // and Windows-1250 Š read as UTF-8
        {"[@`{", kCp, "[@`{"},
        {"", kCp, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoldLetters(c.text, c.encoding), c.folded) << '"' << c.text << '"';
}

struct MatchCase {
    const char* query;
    TextEncoding queryEncoding;
    const char* text;
    TextEncoding textEncoding;
    bool folded; // a hit of the search as users type
    bool exact;  // a hit of the exact search
};

TEST(SearchMatcher, FoldsQueryAndTextEachInItsEncodingAndKeepsEveryExactHit) {
    const MatchCase cases[] = {
        // A plain query against letters with diacritics, and the reverse.
        {"sabanovic", kCp,
         "\x8A"
         "abanovi\xE6 Halid",
         kCp, true, false},
        {"SABANOVIC", kCp,
         "\xC5\xA0"
         "abanovi\xC4\x87",
         kUtf, true, false},
        {"\x8A"
         "abanovi\xE6",
         kCp, "Sabanovic", kCp, true, false},
        {"\xC5\xA1"
         "abanovi\xC4\x87",
         kUtf, "SABANOVIC", kCp, true, false},
        // đ, Đ, dj and DJ all match each other.
        {"djordje", kCp,
         "\xD0or\xF0"
         "e Bala\x9A"
         "evi\xE6",
         kCp, true, false},
        {"\xF0or\xF0"
         "e",
         kCp, "DJORDJE", kCp, true, false},
        {"\xC4\x90ORDJE", kUtf,
         "Djor\xC4\x91"
         "e",
         kUtf, true, false},
        {"DJ", kCp, "\xF0", kCp, true, false},
        {"j", kCp, "\xC4\x91", kUtf, true, false},
        // A query typed in UTF-8 against a Windows-1250 list.
        {"\xC4\x8C"
         "a\xC5\xA1"
         "a",
         kUtf,
         "\xC8"
         "a\x9A"
         "a vina",
         kCp, true, false},
        // Both cases of the letters with diacritics.
        {"\x9E"
         "i\x9E"
         "a",
         kCp,
         "\x8E"
         "I\x8E"
         "A",
         kCp, true, false},
        // Diacritics are not letters of their own: c is not d, s is not z.
        {"cacak", kCp,
         "\xC8"
         "a\xE8"
         "ak",
         kCp, true, false},
        {"dacak", kCp,
         "\xC8"
         "a\xE8"
         "ak",
         kCp, false, false},
        {"z", kCp, "\x9A", kCp, false, false},
        {"d", kCp, "\xE8", kCp, false, false},
        // The exact hits stay hits: A-Z case, and bytes the fold does not touch.
        {"ana", kCp, "BOJANA", kCp, true, true},
        {"\xE8o", kCp, "\xE8O", kCp, true, true},
        {"\xC5", kCp, "\xC5\xA0", kUtf, true, true}, // half a letter, matched byte for byte
        {"", kCp, "", kCp, true, true},
        {"ab", kCp, "a b", kCp, false, false},
        {"[", kCp, "{", kCp, false, false},
        // Other letters with diacritics keep them.
        {"e", kCp, "\xE9", kCp, false, false},
        {"\xC3\xA9", kUtf, "e", kCp, false, false},
    };
    std::string scratch;
    for (const MatchCase& c : cases) {
        for (bool exact : {false, true}) {
            const SearchMatcher matcher(SearchQuery{c.query, c.queryEncoding, exact});
            EXPECT_EQ(matcher.Matches(c.text, c.textEncoding, scratch), exact ? c.exact : c.folded)
                << '"' << c.query << "\" in \"" << c.text << "\"" << (exact ? " exactly" : "");
        }
    }
}

TEST(TextEncoding, ListsAreUtf8OnlyWhenValidAndBeyondAscii) {
    struct Case {
        const char* bytes;
        bool utf8;
    } cases[] = {
        {"Bora", false},
        {"\xC4\x8C"
         "eda",
         true},
        {"\xC8"
         "eda \x8E",
         false},
        {"\xE2\x82\xAC", true},      // three bytes
        {"\xF0\x9F\x8E\xB5", true},  // four bytes
        {"\xE0\x80\xAF", false},     // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xC4", false},    // cut at the end
        {"\xC8\x9A", true}, // Windows-1250 Čš happen to be valid UTF-8 (U+021A)
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUtf8Text(c.bytes), c.utf8) << '"' << c.bytes << '"';

    // Fed piece by piece, a sequence cut between two pieces is still one.
    const std::string text = "a\xF0\x9F\x8E\xB5"
                             "b\xC5\xA1";
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        Utf8Check check;
        check.Add(std::string_view(text).substr(0, cut));
        check.Add(std::string_view(text).substr(cut));
        EXPECT_TRUE(check.Valid() && check.SawNonAscii()) << cut;
    }
}

TEST(TextEncoding, TypedTextTakesTheListsEncoding) {
    EXPECT_EQ(TypedEncoding({kUtf, kUtf}, 0), kUtf);
    EXPECT_EQ(TypedEncoding({kCp, kUtf}, 1), kUtf);
    EXPECT_EQ(TypedEncoding({kCp, kUtf}, 0), kCp);
    EXPECT_EQ(TypedEncoding({kCp, kUtf}, 5), kCp);
    EXPECT_EQ(TypedEncoding({}, 0), kCp);
    EXPECT_EQ(ShownEncoding({kCp, kUtf}, "\xC5\xA1"), kUtf);
    EXPECT_EQ(ShownEncoding({kCp}, "\xC5\xA1"), kCp);
}

// The song search, which looks only at lines in which the query's anchor stands, finds what the
// matcher finds looking at every line: random lines of letters with and without diacritics, in
// both encodings, and queries taken from them and from the plain alphabet.
TEST(SearchSongs, FindsWhatTheMatcherFindsInEveryLine) {
    const std::vector<std::string> cpLetters = {
        "a",    "S",    "s",    "d",    "j",    "D",    "J",    "c",    "z",    " ",    "\x8A", "\x9A",
        "\x8E", "\x9E", "\xC8", "\xE8", "\xC6", "\xE6", "\xD0", "\xF0", "\xC5", "\xA0", "o"};
    const std::vector<std::string> utfLetters = {
        "a",        "S",        "s",        "d",        "j",        "D",        "J",
        "c",        "z",        " ",        "\xC5\xA0", "\xC5\xA1", "\xC5\xBD", "\xC5\xBE",
        "\xC4\x8C", "\xC4\x8D", "\xC4\x86", "\xC4\x87", "\xC4\x90", "\xC4\x91", "o"};
    std::mt19937 random(18);
    auto word = [&](const std::vector<std::string>& letters, std::size_t length) {
        std::string w;
        for (std::size_t i = 0; i < length; ++i)
            w += letters[random() % letters.size()];
        return w;
    };
    test::TempFolder dir;
    ListFiles files;
    std::vector<std::vector<std::string>> titles(2);
    for (int f = 0; f < 2; ++f) {
        const std::vector<std::string>& letters = f == 0 ? cpLetters : utfLetters;
        std::string bytes = "h\nh\n";
        for (int line = 0; line < 400; ++line) {
            const std::string title = word(letters, 3 + random() % 40);
            titles[static_cast<std::size_t>(f)].push_back(title);
            bytes +=
                test::SongLine("1", "03:00", "1", word(letters, 5), title, "k") + (line % 3 ? "\n" : "\r\n");
        }
        test::AddListFile(files, dir.Write(f == 0 ? "a.lst" : "b.lst", bytes));
    }
    const std::vector<TextEncoding> encodings = {kCp, kUtf};
    std::vector<SearchQuery> queries;
    for (const char* q : {"dj", "j", "s", "ss", "sc", "zd", "a s", "djo", "sa", "z"})
        queries.push_back({q, kCp, false});
    for (int i = 0; i < 60; ++i) {
        const bool utf = i % 2 == 1;
        queries.push_back(
            {word(utf ? utfLetters : cpLetters, 1 + random() % 4), utf ? kUtf : kCp, i % 5 == 0});
    }
    std::string scratch;
    for (const SearchQuery& query : queries) {
        const SearchMatcher matcher(query);
        std::vector<std::string> expected;
        for (std::size_t f = 0; f < 2; ++f) {
            for (const std::string& title : titles[f]) {
                if (matcher.Matches(title, encodings[f], scratch))
                    expected.emplace_back(Trim(title)); // the song pane shows it trimmed
            }
        }
        for (const std::vector<TextEncoding>* given :
             {&encodings, static_cast<const std::vector<TextEncoding>*>(nullptr)}) {
            SongResults results;
            SearchSongs(files, query, given, results);
            EXPECT_EQ(test::Column(test::ReadRows(files, results, true), &SongRow::title), expected)
                << '"' << query.text << '"' << (query.exact ? " exactly" : "")
                << (given ? "" : ", encodings found");
        }
    }
}

} // namespace
} // namespace zv
