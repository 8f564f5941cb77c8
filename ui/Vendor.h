#pragma once
// The vendor that ships the song lists, as the window shows it: its name and addresses appear in
// the window caption, the about box and the personal-data dialog. The document reads them from
// the vendor's file as bytes; they are decoded here as the list texts are.

#include <QString>

namespace zv {

struct Vendor;
class TextCodec;

struct VendorTexts {
    QString name;
    QString web;
    QString email;
    QString orderEmail; // where customers send their selection files
    QString banner;     // one line with the name, the web address and the e-mail address
};

VendorTexts ShownVendor(const Vendor& vendor, const TextCodec& codec);

} // namespace zv
