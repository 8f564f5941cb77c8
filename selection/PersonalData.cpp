#include "selection/PersonalData.h"

#include "base/AtomicFile.h"
#include "base/LineReader.h"
#include "base/Platform.h"
#include "base/RegularFile.h"
#include "base/RunTime.h"
#include "base/UserTexts.h"

#include <filesystem>
#include <system_error>

namespace zv {

namespace {

// The six lines of the file, or false when it does not exist, is no regular file, cannot be read
// to its end or is larger than personal data ever is.
bool ReadPersonalLines(const std::string& path, PersonalData& lines) {
    std::string bytes;
    if (!ReadRegularFile(path, bytes, kLargestPersonalDataFile))
        return false;
    PersonalData read{};
    std::size_t i = 0;
    ForEachLine(bytes, [&](std::string_view line, std::size_t) {
        if (i < read.size())
            read[i++] = std::string(line);
    });
    lines = read;
    return true;
}

// True when no file stands at the path (nor anything else); false when something may.
bool NothingAt(const std::string& path) {
    std::error_code error;
    return std::filesystem::status(NativePath(path), error).type() == std::filesystem::file_type::not_found;
}

} // namespace

PersonalDataLoad LoadPersonalData(const std::string& path, PersonalData& stored, PersonalData& order) {
    stored = PersonalData{};
    order = PersonalData{};
    if (path.empty())
        return PersonalDataLoad::kMissing;
    PersonalData lines;
    if (!ReadPersonalLines(path, lines)) {
        for (int i = kNameField; i <= kEmailField; ++i)
            stored[static_cast<std::size_t>(i)].assign(1, ' ');
        return NothingAt(path) ? PersonalDataLoad::kMissing : PersonalDataLoad::kUnreadable;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        stored[i] = lines[i];
        order[i] = std::string(Trim(lines[i]));
    }
    return PersonalDataLoad::kRead;
}

bool SavePersonalData(const std::string& path, const PersonalData& stored, int& error) {
    error = 0;
    if (path.empty())
        return true;
    std::filesystem::path folder = NativePath(path).parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    std::string bytes;
    for (const std::string& value : stored)
        bytes += value + "\r\n";
    return WriteFileAtomically(path, bytes, true, error);
}

std::string MissingPersonalField(const PersonalDataForm& form) {
    if (Trim(form.name).empty())
        return text::kNoName;
    if (Trim(form.street).empty())
        return text::kNoStreet;
    if (Trim(form.place).empty())
        return text::kNoPlace;
    if (Trim(form.phone).empty())
        return text::kNoPhone;
    if (Trim(form.email).empty())
        return text::kNoEmail;
    return {};
}

std::string DefaultPersonalDataPath() {
#ifdef _WIN32
    // The one place the program has always kept it on Windows.
    return "C:\\podaci.kfg";
#else
    const std::string config = UserConfigFolder();
    if (config.empty())
        return {};
    return config + "/zvukomat/podaci.kfg";
#endif
}

} // namespace zv
