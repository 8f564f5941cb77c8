#pragma once
// Every text the program gives the user in its own words: messages, questions, the capacity
// prompts, the status texts and the command-line tool's errors. A text that ends in " : " or in a
// blank is followed by what the program adds (a path, a count). The window's labels (menus, bars,
// dialogs) stay with the window's layout.

#include <string>

namespace zv::text {

// The catalogue
inline const std::string kNoListFiles = "Nema *.lst fajlova u folderu u kome je smesten program !";
inline const std::string kFoldersTried = "\nListe su trazene u ovim folderima :";
inline const std::string kUnreadableListFiles =
    "Ovi fajlovi sa listama ne mogu da se procitaju i izostavljeni su :";
inline const std::string kUnreadableFolder = "Folder sa listama nije moguce procitati : ";
inline const std::string kListChanged =
    "Lista je promenjena posle pokretanja programa, ponovo pokrenite program : ";
// The vendor's file: the message names the file and says why, in brackets.
inline const std::string kVendorFileFault = "Podaci o prodavcu ne mogu da se procitaju iz fajla : ";
inline const std::string kVendorDefaultsUsed = "\nProgram koristi svoje podatke o prodavcu.";
inline const std::string kVendorLine = "red ";
inline const std::string kVendorLineOutsideSection = " je van odeljka";
inline const std::string kVendorLineWithoutEquals = " nema znak =";
inline const std::string kVendorUnreadable = "fajl nije moguce procitati";

// The searches
inline const std::string kSearchResults = "Rezultati pretrazivanja";
inline const std::string kPerformersFound = "Broj nadjenih izvodjaca : ";
inline const std::string kSongsFound = "Broj nadjenih pesama : ";

// The selection
inline const std::string kRemoveMarkedQuestion = "Brisanje oznacenih pesama iz liste ?";
inline const std::string kRemoveAllQuestion = "Brisanje svih pesama iz izborne liste ?";
inline const std::string kCommonSongs = "Broj pesama koje postoje i u jednom i u drugom izboru je ";
inline const std::string kPrompt640 =
    "Velicina izbora je presla 640 MB ! Da li zelite da zapocnete formiranje novog izbora ?";
inline const std::string kPrompt700 =
    "Velicina izbora je presla 700 MB ! Da li zelite da zapocnete formiranje novog izbora ?";
inline const std::string kPrompt74 =
    "Trajanje pesama  izbora je preslo 74 minuta ! Da li zelite da zapocnete formiranje novog izbora ?";
inline const std::string kPrompt80 =
    "Trajanje pesama  izbora je preslo 80 minuta ! Da li zelite da zapocnete formiranje novog izbora ?";
inline const std::string kPrompt1000 =
    "Broj pesama u izboru ne moze biti veci od 1000 ! Da li zelite da zapocnete formiranje novog izbora ?";

// The capacity meter: what is left of the medium, or by how much a selection is over its limit,
// and the names of the media.
inline const std::string kCapacityLeft = "Jos ";
inline const std::string kCapacityOver = "Preko za ";
inline const std::string kCapacityMegabytes = " MB";
inline const std::string kCapacitySongs = " pesama";
inline const std::string kMedium640 = "MP3 CD 640 MB";
inline const std::string kMedium700 = "MP3 CD 700 MB";
inline const std::string kMedium74 = "Audio CD 74 min";
inline const std::string kMedium80 = "Audio CD 80 min";
inline const std::string kMedium1000 = "Hard disk 1000 pesama";

// Selection files and the personal data
inline const std::string kSaveQuestion = "Da li zelite snimanje izabrane liste pesama  ?";
inline const std::string kNoPersonalData = "Izbor nije snimljen jer niste uneli svoje licne podatke !";
inline const std::string kCannotWrite = "Izbor nije snimljen jer fajl nije moguce upisati : ";
inline const std::string kCannotOpen = "Fajl nije moguce otvoriti : ";
inline const std::string kSongsNotFound = "Broj pesama koje nisu pronadjene u listama : ";
inline const std::string kPersonalDataNotSaved = "Licni podaci nisu snimljeni u fajl : ";
inline const std::string kPersonalDataNotRead = "Licni podaci ne mogu da se procitaju iz fajla : ";
inline const std::string kNoName = "Niste uneli ime i prezime !";
inline const std::string kNoStreet = "Niste uneli naziv ulice !";
inline const std::string kNoPlace = "Niste uneli mesto !";
inline const std::string kNoPhone = "Niste uneli broj telefona !";
inline const std::string kNoEmail = "Niste uneli e-mail !";

// Why a save failed, written after its path in brackets.
inline const std::string kNotARegularFile = "nije obican fajl";
inline const std::string kDiskFull = "nema mesta na disku";
inline const std::string kAccessDenied = "pristup nije dozvoljen";
inline const std::string kNoFolder = "folder ne postoji";
inline const std::string kPathThroughFile = "deo putanje nije folder";
inline const std::string kReadOnlyDisk = "disk je samo za citanje";
inline const std::string kFileTooLarge = "fajl je prevelik";
inline const std::string kNameTooLong = "naziv je predugacak";
inline const std::string kTooManyLinks = "previse simbolickih veza";
inline const std::string kWriteError = "greska pri pisanju na disk";
inline const std::string kNoMemory = "nema dovoljno memorije";
inline const std::string kSystemError = "greska sistema ";

inline const std::string kOutOfMemory = "Nema dovoljno memorije";

// The status bar. What panes 0 to 5 show from start-up until their first update; they also set
// the pane widths.
inline constexpr const char* kInitialPaneTexts[6] = {
    "", " 0    pesama ", "   0.00   MB ", " 0  pesama  u izboru ", "   0.00    MB", "Trajanje  :  00:00:00 ",
};
// The parts of the texts that follow the selection and the song pane.
inline const std::string kSongs = " pesama";
inline const std::string kSongsInSelection = " pesama u izboru";
inline const std::string kMegabytes = "  MB";
inline const std::string kDuration = "Trajanje : ";

// zvukomat-cli
inline const std::string kBadListNumber = "Neispravan broj liste : ";
inline const std::string kUnknownOrder = "Nepoznat redosled : ";
inline const std::string kUnknownArgument = "Nepoznat argument : ";
inline const std::string kNoSuchList = "Nema liste broj ";
inline const std::string kSongsNeedsEntry = "Komanda songs trazi broj stavke indeksa";
inline const std::string kBadEntryNumber = "Neispravan broj stavke : ";
inline const std::string kNoSuchEntry = "Nema stavke broj ";
inline const std::string kNoSuchEntryEnd = " u indeksu";
inline const std::string kFindPerformersNeedsQuery = "Komanda find-performers trazi upit";
inline const std::string kFindSongsNeedsQuery = "Komanda find-songs trazi upit";
inline const std::string kOrderNeedsFile = "Komanda order trazi fajl sa izborom";
inline const std::string kCompareNeedsFiles = "Komanda compare trazi dva fajla sa izborom";
inline const std::string kResaveNeedsFiles = "Komanda resave trazi fajl sa izborom i fajl u koji se snima";
inline const std::string kFilesTakesNoArguments = "Komanda files nema argumente";
inline const std::string kOutputNotWritten = "Izlaz nije moguce zapisati";
inline const std::string kUnknownOption = "Nepoznata opcija : ";
inline const std::string kUnknownCommand = "Nepoznata komanda : ";

} // namespace zv::text
