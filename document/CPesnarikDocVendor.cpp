/*
 * Takes over whatever vendor data the read returned, even after a fault, which is then shown with
 * the file's path.
 */
#include "base/UserTexts.h"
#include "document/CPesnarikDoc.h"

namespace zv {

void CPesnarikDoc::LoadVendorFile() {
    VendorRead read = ReadVendorFile(programFolder_);
    vendor_ = std::move(read.vendor);
    if (!read.fault.empty())
        dialogs_->ShowMessage(text::kVendorFileFault + VendorFilePath(programFolder_) + " (" + read.fault +
                              ")" + text::kVendorDefaultsUsed);
}

} // namespace zv
