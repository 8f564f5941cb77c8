#pragma once
// A small catalogue and a document with the scripted window, for the selection tests.
//   Narodna.lst  ABBA (codes 2024-01, 2024-01, 2023-05), Corba with a Windows-1250 C-caron, Ceca
//   Velika.lst   Veliki: songs of 680 MB and three of 5 MB, to reach the 690 MB limit

#include "document/CPesnarikDoc.h"
#include "tests/core/FakeWindow.h"
#include "tests/core/TempFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace zv::test {

inline const std::string kCorba = "\xc8orba"; // Čorba
inline const std::string kPesmaC = "Pesma \xe8"
                                   "a"; // Pesma ča

inline std::string NarodnaList() {
    return "Narodna lista\r\n;;;;;;\r\n" + SongLine("2024-01", "4:35", "3751804", "ABBA", "Waterloo", "k1") +
           "\r\n" + SongLine("2024-01", "3:10", "1048576", "ABBA", "SOS", "k2") + "\r\n" +
           SongLine("2023-05", "2:50", "2097152", "ABBA", "Mamma Mia", "k3") + "\r\n" +
           SongLine("2022-02", "5:00", "5242880", kCorba, kPesmaC, "k4") + "\r\n" +
           SongLine("2024-03", "3:00", "1048576", "Ceca", "Kukavica", "k5") + "\r\n";
}

inline std::string VelikaList() {
    return "Velika lista\r\n\r\n" + SongLine("2024-01", "9:59", "713031680", "Veliki", "Prva", "v1") +
           "\r\n" + SongLine("2024-01", "1:00", "5242880", "Veliki", "Druga", "v2") + "\r\n" +
           SongLine("2024-01", "1:00", "5242880", "Veliki", "Treca", "v3") + "\r\n" +
           SongLine("2024-01", "1:00", "5242880", "Veliki", "Cetvrta", "v4") + "\r\n";
}

inline PersonalDataForm Form(std::int32_t delivery = 1) {
    return {"Ana \xc8oli\xe6", "Ulica 1", "11000 Beograd", "011 123", "ana@example.org", delivery};
}

class SelectionFixture : public testing::Test {
protected:
    SelectionFixture() {
        dir_.Write("Narodna.lst", NarodnaList());
        dir_.Write("Velika.lst", VelikaList());
        window_.AttachTo(doc_);
        doc_.LoadCatalogue();
    }

    // Shows the songs of a performer row of the shown list file.
    void ShowSongs(int performerRow) {
        window_.performers.marked = {performerRow};
        doc_.ShowPerformerSongs();
    }
    void ShowList(int list) {
        window_.chooser.current = list;
        doc_.OnListChosen();
    }
    void AddMarked(const std::vector<int>& rows) {
        window_.songs.marked = rows;
        doc_.AddMarkedSongs();
    }
    // The ABBA songs Waterloo and SOS and Corba's song, in this order.
    void AddThree() {
        ShowSongs(0);
        AddMarked({0, 1});
        ShowSongs(1);
        AddMarked({0});
    }

    std::vector<std::pair<std::string, std::string>> Entries() const {
        std::vector<std::pair<std::string, std::string>> rows;
        const Selection& s = doc_.SelectionEntries();
        for (std::int32_t i = 0; i < s.Count(); ++i)
            rows.emplace_back(s.Performer(i), s.Title(i));
        return rows;
    }
    // The pane, built only from the document's notices, shows exactly the entries.
    void ExpectPaneMirrorsEntries() const { EXPECT_EQ(window_.selection.rows, Entries()); }

    std::string StatusOfSelection() const {
        return window_.status.panes[3] + "|" + window_.status.panes[4] + "|" + window_.status.panes[5];
    }

    TempFolder dir_;
    TempFolder home_;
    FakeWindow window_;
    CPesnarikDoc doc_{dir_.Path(), home_.File("podaci.kfg")};
};

} // namespace zv::test
