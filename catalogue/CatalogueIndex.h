#pragma once

#include "catalogue/IndexColumns.h"
#include "catalogue/ListFiles.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// The catalogue index: one entry per performer run of a list file, and within a run one more
// entry for every further recency code. Held column-wise; entry i is element i of each column.
struct CatalogueIndex {
    TextColumn performer;              // field 3 of the group's first line, trimmed
    TextColumn recencyCode;            // first 10 characters of that line, trimmed
    std::vector<std::uint64_t> offset; // byte offset of that line in its list file
    std::vector<std::int32_t> fileNumber;
    std::vector<std::int32_t> startsRun; // 1 for a run's first entry, 0 for a further group

    std::int32_t Count() const { return static_cast<std::int32_t>(performer.size()); }
    void Clear();
    // Makes room for that many entries in every column.
    void Reserve(std::size_t entries);
    using Number = TextColumn::Number;

    void Append(std::string_view performerName, std::string_view code, std::uint64_t lineOffset,
                std::int32_t file, std::int32_t opensRun) {
        Append(performer.AddText(performerName), recencyCode.AddText(code), lineOffset, file, opensRun);
    }
    // Kept inline: the build appends every entry through these, with the texts numbered already.
    void Append(Number performerName, Number code, std::uint64_t lineOffset, std::int32_t file,
                std::int32_t opensRun) {
        performer.PushNumber(performerName);
        recencyCode.PushNumber(code);
        offset.push_back(lineOffset);
        fileNumber.push_back(file);
        startsRun.push_back(opensRun);
    }
    // Appends a further recency group of the run of the last entry: the same performer.
    void AppendGroup(Number code, std::uint64_t lineOffset, std::int32_t file) {
        performer.PushSameAsLast();
        recencyCode.PushNumber(code);
        offset.push_back(lineOffset);
        fileNumber.push_back(file);
        startsRun.push_back(0);
    }
    // Appends all entries of another index.
    void Append(const CatalogueIndex& other);
    // Exchanges two positions in all five columns.
    void Exchange(std::int32_t i, std::int32_t j);
    // Keeps the first `entries` entries and drops the rest.
    void Truncate(std::size_t entries);
};

// Reads every list file once and fills the index. The stamps of the files are refreshed to what
// was read. A file that cannot be read adds no entries. The files are read on up to `threads`
// threads (the calling one among them).
void BuildIndex(ListFiles& files, CatalogueIndex& index, std::size_t threads = 1);

// Indexes one list file's lines into the index (used by BuildIndex, and by tests on a single file).
void IndexListFile(const std::string& path, std::int32_t fileNumber, CatalogueIndex& index);

// The entries, ascending, that the performer pane lists for one list file: the run openers, or in
// recency order every entry of the file.
std::vector<std::int32_t> EntriesOfListFile(const CatalogueIndex& index, std::int32_t fileNumber,
                                            bool orderedByRecency);

} // namespace zv
