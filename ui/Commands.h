#pragma once
// The program's commands: their numbers, names, menu texts, prompts and tooltips.

#include <QString>
#include <array>
#include <string_view>

namespace zv {

enum CommandId : int {
    ID_SELECTION_NEW = 32771,
    ID_SELECTION_SAVE = 32772,
    ID_SELECTION_OPEN = 32773,
    ID_ADD_MARKED = 32775,
    ID_REMOVE_MARKED = 32776,
    ID_FIND_PERFORMER = 32777,
    ID_FIND_SONG = 32778,
    ID_ADD_ALL = 32839,
    ID_REMOVE_ALL = 32840,
    ID_CTX_ADD_MARKED = 32843,
    ID_CTX_REMOVE_MARKED = 32845,
    ID_HELP_INSTRUCTIONS = 32846,
    ID_CTX_ADD_PERFORMERS = 32847,
    ID_SELECTION_SORT = 32849,
    ID_SORT_BY_NAME = 32850,
    ID_SORT_BY_RECENCY = 32851,
    ID_SELECTION_COMPARE = 32852,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
};

struct CommandInfo {
    CommandId id;
    std::string_view name;     // also the object name of the command's actions
    std::string_view menuText; // with & before the mnemonic; empty when no menu shows the command
    std::string_view prompt;   // status pane 0 while the item or button is under the pointer
    std::string_view tooltip;  // over the toolbar button
};

// The commands of the menus and the toolbars.
inline constexpr std::array<CommandInfo, 21> kCommands{{
    {ID_SELECTION_NEW, "ID_SELECTION_NEW", "Nova izborna lista", "Formiranje nove izborne liste",
     "Novi izbor"},
    {ID_SELECTION_OPEN, "ID_SELECTION_OPEN", "Ucitavanje izborne liste",
     "Ucitavanje prethodno formirane izborne liste", "Ucitaj izbor"},
    {ID_SELECTION_SAVE, "ID_SELECTION_SAVE", "Snimanje izborne liste",
     "Snimanje izborne liste cije je formiranje u toku", "Snimi izbor"},
    {ID_APP_EXIT, "ID_APP_EXIT", "Izlaz", "Izlaz iz programa", "Izlaz iz programa"},
    {ID_FIND_PERFORMER, "ID_FIND_PERFORMER", "&Nadji izvodjaca", "Pronalazenje izvodjaca", "Nadji izvodjaca"},
    {ID_FIND_SONG, "ID_FIND_SONG", "Nadji &pesmu", "Pronalazenje pesama", "Nadji pesmu"},
    {ID_SORT_BY_NAME, "ID_SORT_BY_NAME", "Sortiraj po nazivu &izvodjaca", "", ""},
    {ID_SORT_BY_RECENCY, "ID_SORT_BY_RECENCY", "Sortiraj po &aktulenosti", "", ""},
    {ID_ADD_MARKED, "ID_ADD_MARKED", "&Ubaci oznacene pesme u izbor",
     "Ubacivanje oznacenih pesama u izbornu listu", "Ubaci oznacene pesme u izbor"},
    {ID_ADD_ALL, "ID_ADD_ALL", "Ubaci sve pesme u izbor",
     "Ubacivanje svih pesama iz liste pesama odabranog izvodjaca", "Ubaci sve pesme u izbor"},
    {ID_REMOVE_MARKED, "ID_REMOVE_MARKED", "&Brisanje oznacenih pesama ",
     "Brisanje oznacenih pesama iz izborne liste", "Brisanje oznacenih pesama iz izbora"},
    {ID_REMOVE_ALL, "ID_REMOVE_ALL", "Brisanje &svih pesama iz izbora",
     "Brisanje svih pesama iz izborne liste", "Brisanje svih pesama iz izbora"},
    {ID_SELECTION_SORT, "ID_SELECTION_SORT", "Sortiranje izborne liste", "Sortiranje izborne liste",
     "Sortiranje lizborne liste"},
    {ID_SELECTION_COMPARE, "ID_SELECTION_COMPARE", "Uporedi izbor sa drugim izborom", "", ""},
    {ID_EDIT_UNDO, "ID_EDIT_UNDO", "Ponisti", "Ponistavanje poslednje izmene izborne liste", ""},
    {ID_EDIT_REDO, "ID_EDIT_REDO", "Ponovi", "Ponavljanje ponistene izmene izborne liste", ""},
    {ID_HELP_INSTRUCTIONS, "ID_HELP_INSTRUCTIONS", "&Uputstvo", "Uputstvo za koriscenje programa", ""},
    {ID_APP_ABOUT, "ID_APP_ABOUT", "&O programu", "Podaci o programu i uputstvo za koriscenje", "Pomoc"},
    {ID_CTX_ADD_MARKED, "ID_CTX_ADD_MARKED", "Ubaci oznacene pesme u izbor", "", ""},
    {ID_CTX_REMOVE_MARKED, "ID_CTX_REMOVE_MARKED", "Brisanje oznacenih pesama iz izbora", "", ""},
    {ID_CTX_ADD_PERFORMERS, "ID_CTX_ADD_PERFORMERS", "Ubacivanje pesama selektovanih izvodjaca u izbor", "",
     ""},
}};

// The table row of a command; every CommandId has one.
constexpr const CommandInfo& InfoOf(CommandId id) {
    for (const CommandInfo& info : kCommands) {
        if (info.id == id)
            return info;
    }
    return kCommands.front();
}

// The menu bar: each popup's title and its commands in order.
struct MenuInfo {
    std::string_view title;
    std::array<CommandId, 8> items;
    int count;
};

inline constexpr std::array<MenuInfo, 4> kMenus{{
    {"&Izborna lista  ", {ID_SELECTION_NEW, ID_SELECTION_OPEN, ID_SELECTION_SAVE, ID_APP_EXIT}, 4},
    {"&Pretrazivanje  ", {ID_FIND_PERFORMER, ID_FIND_SONG, ID_SORT_BY_NAME, ID_SORT_BY_RECENCY}, 4},
    {"&Formiranje izborne liste  ",
     {ID_ADD_MARKED, ID_ADD_ALL, ID_REMOVE_MARKED, ID_REMOVE_ALL, ID_SELECTION_SORT, ID_SELECTION_COMPARE,
      ID_EDIT_UNDO, ID_EDIT_REDO},
     8},
    {"Pomoc", {ID_HELP_INSTRUCTIONS, ID_APP_ABOUT}, 2},
}};

// The main toolbar's buttons from the left, with their image files.
inline constexpr std::array<CommandId, 7> kMainToolbar{ID_SELECTION_NEW, ID_SELECTION_OPEN, ID_SELECTION_SAVE,
                                                       ID_FIND_SONG,     ID_FIND_PERFORMER, ID_SELECTION_SORT,
                                                       ID_APP_ABOUT};

// A text of the tables as a QString (the tables hold ASCII only).
inline QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace zv
