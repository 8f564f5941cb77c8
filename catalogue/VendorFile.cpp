/*
 * Builds the vendor's texts from an ini file, starting from the program's own texts and replacing
 * those whose keys appear in the vendor section. ReadVendorFile checks the file's kind and size
 * before handing its bytes to ParseVendorFile. A fault discards values already taken, so a caller
 * never gets a half-read vendor.
 */
#include "catalogue/VendorFile.h"

#include "base/RegularFile.h"
#include "base/RunTime.h"
#include "base/UserTexts.h"
#include "catalogue/ListFiles.h"

#include <filesystem>
#include <system_error>

namespace zv {

namespace {

std::string LineFault(const std::string& fault, std::size_t line) {
    return text::kVendorLine + std::to_string(line) + fault;
}

} // namespace

std::string Vendor::Banner() const {
    std::string banner;
    for (const std::string* part : {&name, &web, &email}) {
        if (part->empty())
            continue;
        if (!banner.empty())
            banner += "   ";
        banner += *part;
    }
    return banner;
}

Vendor DefaultVendor() {
    return {"Muzicki servis Melodija", "www.melodija.example", "info@melodija.example",
            "izbor@melodija.example"};
}

VendorRead ParseVendorFile(std::string_view bytes) {
    // A byte order mark that an editor put before the first line is no part of it.
    if (bytes.starts_with("\xef\xbb\xbf"))
        bytes.remove_prefix(3);
    Vendor vendor = DefaultVendor();
    bool inSection = false;
    bool inVendorSection = false;
    std::size_t lineNumber = 0;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = Trim(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // Counted before blank and comment lines are skipped, so a fault names the line an editor
        // shows.
        ++lineNumber;
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        // The line is not empty here, and one character cannot be both brackets, so size() - 2
        // below cannot wrap; "[]" gives an empty section name.
        if (line.front() == '[' && line.back() == ']') {
            inSection = true;
            inVendorSection = EqualNoCase(Trim(line.substr(1, line.size() - 2)), "Prodavac");
            continue;
        }
        if (!inSection)
            return {DefaultVendor(), LineFault(text::kVendorLineOutsideSection, lineNumber)};
        // Checked before foreign sections are skipped, so a line without '=' there also makes the
        // file unusable.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return {DefaultVendor(), LineFault(text::kVendorLineWithoutEquals, lineNumber)};
        if (!inVendorSection)
            continue;
        const std::string_view key = Trim(line.substr(0, equals));
        // Only the first '=' splits: "Web=a=b" gives "a=b". An empty value replaces the program's
        // text with nothing, and a repeated key keeps its last value.
        const std::string value(Trim(line.substr(equals + 1)));
        if (EqualNoCase(key, "Naziv"))
            vendor.name = value;
        else if (EqualNoCase(key, "Web"))
            vendor.web = value;
        else if (EqualNoCase(key, "Email"))
            vendor.email = value;
        else if (EqualNoCase(key, "EmailZaIzbor"))
            vendor.orderEmail = value;
    }
    return {vendor, {}};
}

std::string VendorFilePath(const std::string& folder) {
    return FolderPrefix(folder) + kVendorFileName;
}

VendorRead ReadVendorFile(const std::string& folder) {
    const std::string path = VendorFilePath(folder);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before error, which may also be set for a missing file; the empty braces give the
    // default vendor and no fault.
    if (status.type() == std::filesystem::file_type::not_found)
        return {};
    if (error)
        return {DefaultVendor(), text::kVendorUnreadable};
    if (status.type() != std::filesystem::file_type::regular)
        return {DefaultVendor(), text::kNotARegularFile};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A failed size query is not a fault by itself; the read below gets the same limit.
    if (!error && size > kLargestVendorFile)
        return {DefaultVendor(), text::kFileTooLarge};
    std::string bytes;
    if (!ReadRegularFile(path, bytes, kLargestVendorFile))
        return {DefaultVendor(), text::kVendorUnreadable};
    return ParseVendorFile(bytes);
}

} // namespace zv
