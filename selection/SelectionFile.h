#pragma once
// The selection file (*.izb): the order the customer sends to the vendor. 8-bit text, CR LF line
// ends when written (LF alone is accepted when read, and a CR that ends the file), no escaping:
//   TAB name / TAB street / TAB place / TAB phone / TAB e-mail TAB delivery / TAB kind
//   then one line per song: recency code (trailing blanks removed) TAB song key
// Header lines begin with TAB; a song line has its first TAB later, or none at all.

#include "selection/PersonalData.h"
#include "selection/Selection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// A selection file as the load reads it.
struct SelectionFileContent {
    PersonalData personal{};
    // How many header lines were taken as personal data (0 to 5; the fifth sets e-mail and
    // delivery). Only those values replace the ones the selection had.
    std::int32_t personalLines = 0;
    // The value of the last kind line, when there is one.
    bool hasKindLine = false;
    std::int32_t kindValue = 0;
    // The song lines in file order: the text before the first TAB (empty without a TAB) and the
    // text after it (the whole line without a TAB), neither trimmed.
    std::vector<std::string> recencyCode;
    std::vector<std::string> songKey;

    std::int32_t SongLines() const { return static_cast<std::int32_t>(recencyCode.size()); }
    // Overwrites the personal values the file holds and keeps the others.
    void ApplyPersonalData(PersonalData& order) const;
};

// The bytes of a selection file for reading it line by line (ForEachLine): a CR at the very end
// of the file ends its last line, as LF and CR LF end the others, so that a file whose last LF
// was lost keeps no CR in its last text. Only that one CR is dropped.
std::string_view WithoutFinalCr(std::string_view bytes);

// Reads the whole file; false when it cannot be opened or read to its end.
bool ReadSelectionFile(const std::string& path, SelectionFileContent& content);

// The bytes of the selection file for these personal values, kind and entries.
std::string FormatSelectionFile(const PersonalData& order, std::int32_t kind, const Selection& selection);

// Finds the song lines again in the list files, taken in the given order: a list line holds the
// song when the text before its first ';' (trailing blanks removed; the width is measured on the
// file's first song line) equals the recency code and the line's song key, taken as adding the
// song takes it (field 6 of SplitSongLine: the rest of the line after its sixth ';', trimmed, which
// may hold further ';'), equals the song key, both compared exactly. A list line serves one song
// at most; of equal songs the earlier is served first. Returns, per song, the list line or
// nothing when no list file holds it. Lists that cannot be read hold no song.
std::vector<std::optional<std::string>> FindSongsInLists(const std::vector<std::string>& listPaths,
                                                         const std::vector<std::string>& recencyCodes,
                                                         const std::vector<std::string>& songKeys);

} // namespace zv
