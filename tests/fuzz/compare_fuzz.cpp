// Arbitrary bytes as the other file of a comparison: the selection never changes, and the count
// is at least the number of highlighted rows.

#include "document/CPesnarikDoc.h"
#include "selection/SelectionFile.h"
#include "tests/fuzz/FuzzFiles.h"

#include <cstdlib>

namespace {

// Compares a fixed selection, loaded over the small catalogue, with a file made of the input
// bytes, and aborts when a rule is broken. The pane records each highlighted row in order of
// arrival, so the checks see the comparison's raw output. The formatted selection and the modified
// flag are taken before and after the comparison and must match.
struct Highlights final : zv::ISelectionPane {
    std::vector<int> rows;
    void SelectionRowInserted(int) override {}
    void SelectionRowRemoved(int) override {}
    void SelectionRowsReset() override { rows.clear(); }
    void RepaintSelectionPane() override {}
    std::vector<int> MarkedSelectionRows() const override { return rows; }
    void ClearHighlights() override { rows.clear(); }
    void HighlightRow(int row) override { rows.push_back(row); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the file is written once per process and reused for later inputs. Its second and
    // third rows are identical, which makes the comparison meet duplicates.
    static const std::string selection = [] {
        const std::string bytes = "\tAna\r\n\tUlica\r\n\tMesto\r\n\t011\r\n\ta@b\t1\r\n\t1\r\n"
                                  "2024-01\tk1\r\n2026-01\tk4\r\n2026-01\tk4\r\nmissing\tkey\r\n";
        return zv::fuzz::WriteScratch("mine.izb", reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      bytes.size());
    }();
    zv::CPesnarikDoc doc(zv::fuzz::SmallCatalogue(), std::string());
    Highlights pane;
    doc.AttachWindow({.selection = &pane});
    doc.DiscoverListFiles();
    doc.LoadSelectionFile(selection);
    const std::string before =
        zv::FormatSelectionFile(doc.OrderPersonalData(), doc.SelectionKind(), doc.SelectionEntries());
    const bool modified = doc.IsModified();

    std::int64_t pairs = doc.CompareWithSelectionFile(zv::fuzz::WriteScratch("other.izb", data, size));
    if (pairs < static_cast<std::int64_t>(pane.rows.size()))
        std::abort();
    // Strictly rising rows also rule out a row highlighted twice.
    for (std::size_t i = 1; i < pane.rows.size(); ++i) {
        if (pane.rows[i - 1] >= pane.rows[i])
            std::abort();
    }
    if (zv::FormatSelectionFile(doc.OrderPersonalData(), doc.SelectionKind(), doc.SelectionEntries()) !=
            before ||
        doc.IsModified() != modified)
        std::abort();
    return 0;
}
