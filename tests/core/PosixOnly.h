#pragma once
// Tests of what only POSIX systems have (FIFOs, permission bits, symbolic links, resource limits, a
// shell, mounts) are skipped on Windows with the reason; the rest of the suite runs there too.

#include <gtest/gtest.h>

#ifdef _WIN32
#define ZV_SKIP_ON_WINDOWS(reason) GTEST_SKIP() << "not on Windows: " << reason
#else
#define ZV_SKIP_ON_WINDOWS(reason) static_cast<void>(0)
#endif
