/*
 * Decodes the vendor's texts without a file number; their order must match the members of
 * VendorTexts.
 */
#include "ui/Vendor.h"

#include "catalogue/VendorFile.h"
#include "ui/TextCodec.h"

namespace zv {

VendorTexts ShownVendor(const Vendor& vendor, const TextCodec& codec) {
    return {codec.Show(vendor.name), codec.Show(vendor.web), codec.Show(vendor.email),
            codec.Show(vendor.orderEmail), codec.Show(vendor.Banner())};
}

} // namespace zv
