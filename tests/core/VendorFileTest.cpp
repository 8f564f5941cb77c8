// The vendor's own texts from prodavac.ini: what a file gives, what makes it unusable, and what
// the document shows the user.

#include "catalogue/VendorFile.h"

#include "base/UserTexts.h"
#include "tests/core/PosixOnly.h"
#include "tests/core/SelectionFixture.h"
#include "tests/core/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace zv {
namespace {

// The expected values below are built from this, so a case spells out just the texts its file
// changes. The banner test pins the default name, web and email to literals.
const Vendor kDefault = DefaultVendor();

// The arguments follow the field order of Vendor. All four are strings, so two swapped ones would
// still compile.
Vendor With(std::string name, std::string web, std::string email, std::string orderEmail) {
    return {std::move(name), std::move(web), std::move(email), std::move(orderEmail)};
}

TEST(VendorFile, ReadsTheVendorSectionAndKeepsTheProgramsTextsForWhatIsMissing) {
    struct Case {
        const char* what;
        // Some literals are split after \x8A because a hex escape takes in every hex digit that
        // follows it: written as one piece, the a, b, a and c of "abac" would be drawn into the
        // escape.
        std::string bytes;
        Vendor vendor;
        // Empty when the file is usable. Otherwise it holds the number of the first bad line,
        // counted from 1 with blank lines included: "\n[Prodavac\n" is faulted at "red 2".
        std::string fault;
    } cases[] = {
        {"all four keys, CR LF, Windows-1250 bytes kept",
         "[Prodavac]\r\nNaziv=Zvuk \x8A"
         "abac\r\nWeb=www.zvuk.rs\r\nEmail=info@zvuk.rs\r\nEmailZaIzbor=narudzbe@zvuk.rs\r\n",
         With("Zvuk \x8A"
              "abac",
              "www.zvuk.rs", "info@zvuk.rs", "narudzbe@zvuk.rs"),
         ""},
        {"only the name: the rest stays the program's", "[Prodavac]\nNaziv=Zvuk\n",
         With("Zvuk", kDefault.web, kDefault.email, kDefault.orderEmail), ""},
        {"names in any letter case, blanks around names and values, comments, no last line end",
         "; the vendor\n  [ prodavac ]  \n# web next\n  WEB =  www.zvuk.rs  \n\temailzaizbor\t=\tn@zvuk.rs",
         With(kDefault.name, "www.zvuk.rs", kDefault.email, "n@zvuk.rs"), ""},
        {"other sections and other keys are passed over",
         "[Ostalo]\nNaziv=Nije ovo\n[Prodavac]\nAdresa=Ulica 1\nNaziv=Zvuk\n[Kraj]\nEmail=x@y\n",
         With("Zvuk", kDefault.web, kDefault.email, kDefault.orderEmail), ""},
        {"a value holding '=' keeps it", "[Prodavac]\nWeb=www.zvuk.rs/?a=b\n",
         With(kDefault.name, "www.zvuk.rs/?a=b", kDefault.email, kDefault.orderEmail), ""},
        {"an empty value is given as empty", "[Prodavac]\nWeb=\n",
         With(kDefault.name, "", kDefault.email, kDefault.orderEmail), ""},
        {"the later of two equal keys counts", "[Prodavac]\nNaziv=Prvi\nNaziv=Drugi\n",
         With("Drugi", kDefault.web, kDefault.email, kDefault.orderEmail), ""},
        {"a byte order mark before the first line", "\xef\xbb\xbf[Prodavac]\nNaziv=Zvuk\n",
         With("Zvuk", kDefault.web, kDefault.email, kDefault.orderEmail), ""},
        {"an empty file", "", kDefault, ""},
        // Anything that is not a section, a key line, a comment or blank makes the whole file
        // unusable: the line is named, and none of its texts is taken.
        {"a key before any section", "Naziv=Zvuk\n[Prodavac]\nWeb=www.zvuk.rs\n", kDefault,
         "red 1 je van odeljka"},
        {"a line without '='", "[Prodavac]\nNaziv=Zvuk\r\nwww.zvuk.rs\r\n", kDefault, "red 3 nema znak ="},
        {"an unclosed section name", "\n[Prodavac\nNaziv=Zvuk\n", kDefault, "red 2 je van odeljka"},
        {"a line without '=' in another section", "[Prodavac]\nNaziv=Zvuk\n[Ostalo]\nnesto\n", kDefault,
         "red 4 nema znak ="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VendorRead read = ParseVendorFile(c.bytes);
        EXPECT_EQ(read.vendor, c.vendor);
        EXPECT_EQ(read.fault, c.fault);
    }
}

TEST(VendorFile, TheBannerJoinsTheGivenTextsWithThreeBlanks) {
    EXPECT_EQ(kDefault.Banner(), "Muzicki servis Melodija   www.melodija.example   info@melodija.example");
    // An empty text takes its separator with it: without a web address, name and email stand three
    // blanks apart, not six.
    EXPECT_EQ(With("Zvuk", "", "info@zvuk.rs", "").Banner(), "Zvuk   info@zvuk.rs");
    // The order address is no part of the banner, so a vendor with nothing else gives an empty
    // one.
    EXPECT_EQ(With("", "", "", "x").Banner(), "");
}

TEST(VendorFile, AFileThatCannotBeReadGivesTheProgramsTextsAndSaysWhy) {
    struct Case {
        const char* what;
        // Puts the obstacle in place before the read. An ASSERT inside such a lambda returns from
        // the lambda alone, so the test body goes on after it.
        std::function<void(const test::TempFolder&)> make;
        std::string fault;
    } cases[] = {
        {"no file: nothing to say", [](const test::TempFolder&) {}, ""},
        {"a folder of that name",
         [](const test::TempFolder& dir) { std::filesystem::create_directory(dir.File("prodavac.ini")); },
         "nije obican fajl"},
#ifndef _WIN32
        {"a FIFO, which is not waited on",
         [](const test::TempFolder& dir) { ASSERT_EQ(mkfifo(dir.File("prodavac.ini").c_str(), 0600), 0); },
         "nije obican fajl"},
        {"larger than 64 KB",
         [](const test::TempFolder& dir) {
             // 11 + 65536 + 1 = 65548 bytes, 12 over the limit. The filler is one long comment
             // line, so the content is well formed and the size is the sole reason to refuse it.
             dir.Write("prodavac.ini", "[Prodavac]\n" + std::string(64 * 1024, ';') + "\n");
         },
         "fajl je prevelik"},
        {"a link to nothing",
         [](const test::TempFolder& dir) {
             // The link exists but its target is never made, and this must count as no file at
             // all, hence the empty fault.
             std::filesystem::create_symlink(dir.File("nema.ini"), dir.File("prodavac.ini"));
         },
         ""},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the prodavac.ini of one case cannot stand in the way of
        // the next.
        test::TempFolder dir;
        c.make(dir);
        // Nobody opens the writing end of the FIFO, so a plain blocking open for reading would
        // hang the test here.
        const VendorRead read = ReadVendorFile(dir.Path());
        EXPECT_EQ(read.vendor, kDefault);
        EXPECT_EQ(read.fault, c.fault);
    }
}

TEST(VendorFile, AFileWithoutReadPermissionIsUnreadable) {
    ZV_SKIP_ON_WINDOWS("no permission bits that take reading away");
#ifndef _WIN32
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
#endif
    test::TempFolder dir;
    dir.Write("prodavac.ini", "[Prodavac]\nNaziv=Zvuk\n");
    // The folder keeps its own permissions, and on POSIX those decide about deletion, so
    // TempFolder can still remove the unreadable file.
    std::filesystem::permissions(dir.File("prodavac.ini"), std::filesystem::perms::none);
    const VendorRead read = ReadVendorFile(dir.Path());
    EXPECT_EQ(read.vendor, kDefault);
    EXPECT_EQ(read.fault, "fajl nije moguce procitati");
}

// The document reads the file beside the list files at start-up and tells a fault once.
class DocumentVendor : public testing::Test {
protected:
    // An empty vendorFile means that no prodavac.ini is written, not that an empty one is. The
    // files must be there and the window attached before LoadCatalogue, which reads them and may
    // show a message.
    void Start(const std::string& vendorFile) {
        dir_.Write("Narodna.lst", test::NarodnaList());
        if (!vendorFile.empty())
            dir_.Write("prodavac.ini", vendorFile);
        window_.AttachTo(doc_);
        doc_.LoadCatalogue();
    }
    test::TempFolder dir_;
    test::TempFolder home_;
    test::FakeWindow window_;
    // Declared last because it is built from the paths of both folders; it is also destroyed
    // first, while the window and the folders still exist. The settings path lies in a separate
    // folder, away from the lists.
    CPesnarikDoc doc_{dir_.Path(), home_.File("podaci.kfg")};
};

TEST_F(DocumentVendor, TakesTheVendorsTextsFromBesideTheLists) {
    Start("[Prodavac]\r\nNaziv=Zvuk \x8A"
          "abac\r\nEmailZaIzbor=narudzbe@zvuk.rs\r\n");
    // Web and Email are missing from the file, so they come from the defaults even though the
    // other two were replaced.
    EXPECT_EQ(doc_.VendorTexts(), With("Zvuk \x8A"
                                       "abac",
                                       kDefault.web, kDefault.email, "narudzbe@zvuk.rs"));
    EXPECT_TRUE(window_.messages.shown.empty());
}

TEST_F(DocumentVendor, AMalformedFileIsNamedOnceAndTheProgramsTextsStand) {
    Start("Naziv=Zvuk\n");
    EXPECT_EQ(doc_.VendorTexts(), kDefault);
    // Comparing the whole vector also checks the count: a second message would fail the test. The
    // fault from the parser appears in brackets after the full path.
    EXPECT_EQ(window_.messages.shown,
              std::vector<std::string>{
                  "Podaci o prodavcu ne mogu da se procitaju iz fajla : " + dir_.File("prodavac.ini") +
                  " (red 1 je van odeljka)\nProgram koristi svoje podatke o "
                  "prodavcu."});
}

TEST_F(DocumentVendor, NoFileIsNoFault) {
    Start("");
    EXPECT_EQ(doc_.VendorTexts(), kDefault);
    EXPECT_TRUE(window_.messages.shown.empty());
}

} // namespace
} // namespace zv
