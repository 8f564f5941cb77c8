#pragma once
// The vendor that ships the song lists: its name and addresses appear in the window caption, the
// about box and the personal-data dialog.

namespace zv::vendor {

inline constexpr const char* kName = "Muzicki servis Melodija";
inline constexpr const char* kWeb = "www.melodija.example";
inline constexpr const char* kEmail = "info@melodija.example";
// Where customers send their selection files.
inline constexpr const char* kOrderEmail = "izbor@melodija.example";
// One line with the name, the web address and the e-mail address.
inline constexpr const char* kBanner =
    "Muzicki servis Melodija   www.melodija.example   info@melodija.example";

} // namespace zv::vendor
