#pragma once

#include <string>
#include <string_view>

namespace zv {

// Writes the bytes to a new temporary file in the target's folder and renames it over the target
// only when every byte was written and the file was closed without error, so the target holds
// either its old content or the whole new content. On failure the temporary file is removed,
// the target is untouched and reason says what failed. A file that existed keeps its permission
// bits; a new one gets 0600 when privateFile is set, else the usual bits allowed by the umask.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, bool privateFile,
                         std::string& reason);

} // namespace zv
