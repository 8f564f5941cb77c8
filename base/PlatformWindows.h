#pragma once
// What the Windows implementations in base/ share: the conversions between the program's UTF-8
// text and the system's wide text. Only files built for Windows include it.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <cstdint>
#include <string>
#include <string_view>
#include <windows.h>

namespace zv {

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);
// A FILETIME's count (100 ns since 1601) as nanoseconds since 1970.
std::int64_t UnixNanoseconds(std::int64_t fileTime);

} // namespace zv
