#pragma once
// The vendor that ships the song lists, as the vendor names itself in prodavac.ini beside the list
// files:
//   [Prodavac]
//   Naziv=Muzicki servis Melodija
//   Web=www.melodija.example
//   Email=info@melodija.example
//   EmailZaIzbor=izbor@melodija.example
// The texts are kept as the file's bytes, in the encoding of the lists; the window decodes them as
// it decodes list texts. Section and key names are matched without regard to letter case, blanks
// around names and values are dropped, and lines starting with ';' or '#' are comments. Other
// sections and other keys are passed over. A key that is missing keeps the program's own text.

#include <cstddef>
#include <string>
#include <string_view>

namespace zv {

struct Vendor {
    std::string name;
    std::string web;
    std::string email;
    std::string orderEmail; // where customers send their selection files

    // One line with the name, the web address and the e-mail address, each non-empty one
    // separated from the one before by three blanks.
    std::string Banner() const;
    bool operator==(const Vendor&) const = default;
};

// The program's own texts, used where the vendor's file gives none.
Vendor DefaultVendor();

inline constexpr const char* kVendorFileName = "prodavac.ini";
// A vendor's file is a few lines; anything much larger is no such file.
inline constexpr std::size_t kLargestVendorFile = 64 * 1024;

struct VendorRead {
    Vendor vendor = DefaultVendor();
    // Empty when the texts were read (or there is no file); else why the file cannot be used, and
    // the vendor holds the program's own texts.
    std::string fault;
};

// The vendor of a file's bytes. A line outside any section or a line without '=' makes the whole
// file unusable.
VendorRead ParseVendorFile(std::string_view bytes);

std::string VendorFilePath(const std::string& folder);
// Reads prodavac.ini in the folder. A missing file gives the program's own texts without a fault;
// a file that is no regular file, is too large or cannot be read gives them with a fault.
VendorRead ReadVendorFile(const std::string& folder);

} // namespace zv
