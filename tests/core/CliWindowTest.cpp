#include "cli/CliWindow.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// A command that prints its search's message itself holds the messages back; any message before
// that last one (a list that could not be read, say) still reaches standard error, once.
TEST(CliWindow, HeldMessagesBeforeTheLastGoToStandardError) {
    struct Case {
        const char* what;
        std::vector<std::string> messages;
        std::string expectedStderr;
    } cases[] = {
        {"only the count", {"Nadjeno 3"}, ""},
        {"a warning, then the count",
         {"Lista ne moze da se procita", "Nadjeno 3"},
         "Lista ne moze da se procita\n"},
        {"two warnings, then the count", {"a", "b", "Nadjeno 0"}, "a\nb\n"},
        {"nothing at all", {}, ""},
    };
    for (const Case& c : cases) {
        CliWindow window;
        testing::internal::CaptureStderr();
        window.HoldMessages();
        for (const std::string& m : c.messages)
            window.ShowMessage(m);
        window.ReleaseMessagesButLast();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expectedStderr) << c.what;
        EXPECT_EQ(window.LastMessage(), c.messages.empty() ? "" : c.messages.back()) << c.what;
    }
}

TEST(CliWindow, MessagesGoToStandardErrorAtOnceWhenNotHeld) {
    CliWindow window;
    window.HoldMessages();
    window.ReleaseMessagesButLast();
    testing::internal::CaptureStderr();
    window.ShowMessage("Poruka");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Poruka\n");
    EXPECT_EQ(window.MessageCount(), 1);
}

} // namespace
} // namespace zv
