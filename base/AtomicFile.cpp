/*
 * Makes the names of the temporary files used by a save and puts a save's error number into words.
 * A name is the target's prefix followed by random letters, and the leftover test recognises
 * exactly that shape, so the prefix, the letter count and the test have to change together.
 */
#include "base/AtomicFile.h"

#include "base/Platform.h"
#include "base/TemporaryName.h"
#include "base/UserTexts.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace zv {

namespace {

constexpr std::string_view kMark = ".zvukomat-";
constexpr std::size_t kRandomLetters = 6;
// The longest name made is 1 + 200 + 10 + 6 = 217 bytes: the dot, the kept name, the mark and the
// letters.
constexpr std::size_t kNameBytesKept = 200; // the rest of the name fits within 255 bytes

} // namespace

std::string TemporaryPrefix(const std::string& name) {
    // If a two-byte letter takes bytes 199 and 200, the cut at 200 falls on its second byte and
    // moves back to 199.
    std::size_t kept = std::min(name.size(), kNameBytesKept);
    // A UTF-8 letter is not cut in two: its continuation bytes are 10xxxxxx.
    while (kept < name.size() && kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    std::string prefix(1, '.');
    prefix.append(name, 0, kept);
    prefix += kMark;
    return prefix;
}

std::string RandomLetters() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kRandomLetters] = {};
    if (!SystemRandomBytes(random, sizeof random)) {
        // Without the system's random bytes the time and a count make the name; a name taken
        // already only costs another try.
        static unsigned counter = 0;
        unsigned seed =
            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()) * 2654435761u ^
            ++counter * 40503u;
        for (unsigned char& r : random) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of such a generator repeat after few steps, so the byte comes from bits
            // 16 to 23.
            r = static_cast<unsigned char>(seed >> 16);
        }
    }
    std::string letters;
    // The - 1 leaves out the terminating null, so the index runs from 0 to 61.
    for (unsigned char r : random)
        letters += kLetters[r % (sizeof kLetters - 1)];
    return letters;
}

bool IsLeftoverOf(std::string_view entry, const std::string& prefix) {
    // For the target "a" the prefix has 12 bytes, so only entries of 18 bytes match.
    return entry.size() == prefix.size() + kRandomLetters && entry.starts_with(prefix);
}

std::string SaveFailureReason(int error) {
    const std::string* reason = nullptr;
    switch (error) {
    case kNotARegularFile:
    case EISDIR:
        reason = &text::kNotARegularFile;
        break;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        reason = &text::kDiskFull;
        break;
    case EACCES:
    case EPERM:
        reason = &text::kAccessDenied;
        break;
    case ENOENT:
        reason = &text::kNoFolder;
        break;
    case ENOTDIR:
        reason = &text::kPathThroughFile;
        break;
    case EROFS:
        reason = &text::kReadOnlyDisk;
        break;
    case EFBIG:
        reason = &text::kFileTooLarge;
        break;
    case ENAMETOOLONG:
        reason = &text::kNameTooLong;
        break;
    case ELOOP:
        reason = &text::kTooManyLinks;
        break;
    case EIO:
        reason = &text::kWriteError;
        break;
    case ENOMEM:
        reason = &text::kNoMemory;
        break;
    default:
        // The number stays in the message, so an error without its own text can still be told
        // apart.
        std::string unknown = " (" + text::kSystemError;
        unknown += std::to_string(error);
        unknown += ')';
        return unknown;
    }
    return " (" + *reason + ")";
}

} // namespace zv
