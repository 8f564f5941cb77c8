// Arbitrary bytes as a selection file, loaded against a small catalogue. Saving what was loaded
// and loading that again must give the same bytes once more: a load and a save lose nothing of
// what they keep, and a saved file never reads back as something else.

#include "document/CPesnarikDoc.h"
#include "selection/SelectionFile.h"
#include "tests/fuzz/FuzzFiles.h"

#include <cstdlib>

namespace {

// Loads the file into a fresh document and returns what a save would write.
std::string LoadAndFormat(const std::string& path) {
    zv::CPesnarikDoc doc(zv::fuzz::SmallCatalogue(), std::string());
    doc.DiscoverListFiles();
    zv::SelectionLoad load = doc.LoadSelectionFile(path);
    if (!load.opened)
        std::abort(); // a regular file always opens
    const zv::Selection& entries = doc.SelectionEntries();
    if (static_cast<std::size_t>(entries.Count()) != load.found.size())
        std::abort();
    return zv::FormatSelectionFile(doc.OrderPersonalData(), doc.SelectionKind(), entries);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string first = LoadAndFormat(zv::fuzz::WriteScratch("in.izb", data, size));
    std::string second = LoadAndFormat(zv::fuzz::WriteScratch(
        "saved.izb", reinterpret_cast<const std::uint8_t*>(first.data()), first.size()));
    if (first != second)
        std::abort();
    return 0;
}
