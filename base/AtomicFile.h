#pragma once

#include <string>
#include <string_view>

namespace zv {

// The error of a save whose target exists and is no regular file (a folder, a FIFO, a device, a
// socket): such a thing is never replaced by a file. System error numbers are all positive.
constexpr int kNotARegularFile = -1;

// How the new content waits for the rename. Where the system offers it, it is a file without a
// name until it is complete: a crash meanwhile leaves nothing behind. Elsewhere it is a hidden
// file named after the target, which the next save of that target removes when no save is
// writing it any more.
enum class TemporaryFile { kUnnamedWhereOffered, kNamed };

// Writes the bytes to a temporary file in the target's folder and renames it over the target only
// when every byte was written and is on the disk, so the target holds either its old content or
// the whole new content. A symbolic link is followed to the file it finally names, which is
// replaced in its own folder; the link stays. A target that exists and is no regular file is left
// as it is and nothing is written. A file that existed keeps its permission bits and a new one
// gets the usual bits allowed by the umask; with privateFile set, the file is 0600 either way. On
// failure the target is untouched, no temporary file is left and error says why: a system error
// number or kNotARegularFile.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, bool privateFile, int& error,
                         TemporaryFile temporary = TemporaryFile::kUnnamedWhereOffered);

// The reason of a failed save for the end of its message, in the program's words: " (nema mesta
// na disku)" and the like, with a general text for errors without one of their own.
std::string SaveFailureReason(int error);

} // namespace zv
