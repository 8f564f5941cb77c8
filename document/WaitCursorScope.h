#pragma once

#include "document/DocumentWindow.h"

namespace zv {

// Shows the wait cursor for as long as it lives, however the scope is left.
class WaitCursorScope {
public:
    explicit WaitCursorScope(IFrame& cursor) : cursor_(cursor) { cursor_.BeginWait(); }
    ~WaitCursorScope() { cursor_.EndWait(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    IFrame& cursor_;
};

} // namespace zv
