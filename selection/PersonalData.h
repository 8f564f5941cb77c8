#pragma once
// The customer's personal data: six texts whose position is their identity everywhere (in
// memory, in the personal-data file and in the selection file). The delivery text "1" means by
// post; anything else means in person.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zv {

enum PersonalField : int {
    kNameField = 0,
    kStreetField = 1,
    kPlaceField = 2,
    kPhoneField = 3,
    kEmailField = 4,
    kDeliveryField = 5,
};

using PersonalData = std::array<std::string, 6>;

// What the personal-data dialog shows and returns. delivery is 1 (by post) or 2 (in person).
struct PersonalDataForm {
    std::string name;
    std::string street;
    std::string place;
    std::string phone;
    std::string email;
    std::int32_t delivery = 2;
};

// What a load of the personal-data file found.
enum class PersonalDataLoad {
    kRead,       // the file was read
    kMissing,    // there is no file at the path (or no path at all)
    kUnreadable, // something stands at the path that cannot be read to its end
};

// Six lines of a name, an address, a phone and an e-mail: a larger file is none of ours and is
// taken as unreadable.
constexpr std::size_t kLargestPersonalDataFile = 64 * 1024;

// Reads the personal-data file: stored takes each of the six lines as read, order the same lines
// trimmed; lines the file lacks are empty in both. A file that does not exist or cannot be read
// (no regular file, or larger than kLargestPersonalDataFile) leaves one blank in stored values 0
// to 4 and everything else empty. An empty path stands for
// no file at all: both copies stay empty.
PersonalDataLoad LoadPersonalData(const std::string& path, PersonalData& stored, PersonalData& order);

// Writes the six values, each followed by CR LF, through a temporary file, creating the folder
// when it is missing; the file is then readable and writable by its owner only (0600), also where
// a symbolic link leads to it. An empty path writes nothing and succeeds. On failure error says
// why, as WriteFileAtomically tells it.
bool SavePersonalData(const std::string& path, const PersonalData& stored, int& error);

// The checks made when the dialog is confirmed: the message for the first field (in the order
// name, street, place, phone, e-mail) that is empty or only blanks, or an empty text when all
// five are given.
std::string MissingPersonalField(const PersonalDataForm& form);

// Where the window program keeps the personal data on this machine: on Windows C:\podaci.kfg,
// elsewhere $XDG_CONFIG_HOME/zvukomat/podaci.kfg, by default ~/.config/zvukomat/podaci.kfg. Empty
// when no home folder is known.
std::string DefaultPersonalDataPath();

} // namespace zv
