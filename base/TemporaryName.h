#pragma once
// The names of the temporary files that saves write before they replace their target, shared by
// the implementations of WriteFileAtomically for each system.

#include <string>
#include <string_view>

namespace zv {

// A temporary file is named "." + the target's name (its first bytes where it is long, cut between
// two letters) + a mark + six random letters, so that a leftover can be told as one of ours and of
// which target.
std::string TemporaryPrefix(const std::string& name);
std::string RandomLetters();
bool IsLeftoverOf(std::string_view entry, const std::string& prefix);

} // namespace zv
