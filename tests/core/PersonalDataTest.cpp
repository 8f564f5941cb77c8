/*
 * Checks how a customer's six personal values are loaded from and saved to a small text file, how
 * a form with a missing field is answered, and where the file lies by default. Loading fills two
 * copies from one read: stored holds the lines unchanged, while order holds the same values
 * trimmed. Most of the file tests therefore compare both. The path tests change environment
 * variables through a scoped guard, so each case starts from known settings and leaves the process
 * as it was.
 */
#include "selection/PersonalData.h"

#include "base/AtomicFile.h"
#include "tests/core/PosixOnly.h"
#include "tests/core/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace zv {
namespace {

using test::TempFolder;

// Both arguments start with "x" values where it matters, so the test shows that loading overwrites
// them. The sixth stored value becomes empty, not a blank. Trimming then turns the five blanks
// into empty values for the order.
TEST(PersonalDataFile, AMissingFileGivesOneBlankInTheFirstFiveStoredValues) {
    TempFolder dir;
    PersonalData stored{"x", "x", "x", "x", "x", "x"};
    PersonalData order = stored;
    LoadPersonalData(dir.File("podaci.kfg"), stored, order);
    EXPECT_EQ(stored, (PersonalData{" ", " ", " ", " ", " ", ""}));
    EXPECT_EQ(order, PersonalData{});
}

TEST(PersonalDataFile, AFileThatCannotBeReadCountsAsMissing) {
    TempFolder dir;
    // A folder under the file's name exists but cannot be read as text, which must give the same
    // defaults as no file.
    std::filesystem::create_directory(dir.File("podaci.kfg"));
    PersonalData stored, order;
    LoadPersonalData(dir.File("podaci.kfg"), stored, order);
    EXPECT_EQ(stored, (PersonalData{" ", " ", " ", " ", " ", ""}));
    EXPECT_EQ(order, PersonalData{});
}

TEST(PersonalDataFile, StoredKeepsTheLinesAsReadAndOrderTrimsThem) {
    TempFolder dir;
    // The lines end in CR LF and in LF alone, and both endings are removed. The bytes above 0x7F
    // are letters of the code page and must pass through both copies unchanged.
    std::string path = dir.Write("podaci.kfg", "  Ana \xc8oli\xe6  \r\nUlica 1\n\t11000 Beograd\r\n");
    PersonalData stored, order;
    LoadPersonalData(path, stored, order);
    EXPECT_EQ(stored, (PersonalData{"  Ana \xc8oli\xe6  ", "Ulica 1", "\t11000 Beograd", "", "", ""}));
    EXPECT_EQ(order, (PersonalData{"Ana \xc8oli\xe6", "Ulica 1", "11000 Beograd", "", "", ""}));
}

// An empty path differs from a missing file: all stored values become empty, with no blanks.
// Saving to it counts as success, so a caller need not treat it as an error.
TEST(PersonalDataFile, AnEmptyPathKeepsNothing) {
    PersonalData stored{"x"}, order{"y"};
    LoadPersonalData("", stored, order);
    EXPECT_EQ(stored, PersonalData{});
    EXPECT_EQ(order, PersonalData{});
    int error = 0;
    EXPECT_TRUE(SavePersonalData("", stored, error));
}

TEST(PersonalDataFile, SavesSixCrLfLinesAndCreatesTheFolder) {
    TempFolder dir;
    // Neither of the two folders exists yet, so the save has to create both levels.
    std::string path = dir.File("config/zvukomat/podaci.kfg");
    int error = 0;
    ASSERT_TRUE(SavePersonalData(path, {" ", " ", " ", " ", " ", ""}, error)) << error;
    // Five values of one blank give three bytes each and the empty sixth gives a bare CR LF, 17
    // bytes in all.
    EXPECT_EQ(TempFolder::Read(path), " \r\n \r\n \r\n \r\n \r\n\r\n");
    // What a first run leaves behind reads back as six empty values for the order.
    PersonalData stored, order;
    LoadPersonalData(path, stored, order);
    EXPECT_EQ(stored, (PersonalData{" ", " ", " ", " ", " ", ""}));
    EXPECT_EQ(order, PersonalData{});
}

TEST(PersonalDataFile, AFailedSaveKeepsTheOldFile) {
    TempFolder dir;
    std::filesystem::create_directory(dir.File("podaci.kfg"));
    int error = 0;
    EXPECT_FALSE(SavePersonalData(dir.File("podaci.kfg"), {"a", "b", "c", "d", "e", "1"}, error));
    EXPECT_EQ(error, kNotARegularFile);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("podaci.kfg")));
}

TEST(PersonalDataForm, TheFirstMissingFieldIsNamedInTheDialogsOrder) {
    PersonalDataForm full{"Ana", "Ulica 1", "Beograd", "011", "a@b", 1};
    EXPECT_EQ(MissingPersonalField(full), "");
    struct Case {
        // A pointer to member lets one loop blank each field in turn, on a fresh copy of the full
        // form, so exactly one field is missing.
        std::string PersonalDataForm::*field;
        const char* message;
    } cases[] = {
        {&PersonalDataForm::name, "Niste uneli ime i prezime !"},
        {&PersonalDataForm::street, "Niste uneli naziv ulice !"},
        {&PersonalDataForm::place, "Niste uneli mesto !"},
        {&PersonalDataForm::phone, "Niste uneli broj telefona !"},
        {&PersonalDataForm::email, "Niste uneli e-mail !"},
    };
    for (const Case& c : cases) {
        for (const char* missing : {"", "  \t "}) {
            PersonalDataForm form = full;
            form.*c.field = missing;
            EXPECT_EQ(MissingPersonalField(form), c.message) << '"' << missing << '"';
        }
    }
    // Phone is checked before e-mail; blanks around a value are no missing field.
    PersonalDataForm both = full;
    both.phone = "";
    both.email = "";
    EXPECT_EQ(MissingPersonalField(both), "Niste uneli broj telefona !");
    PersonalDataForm padded = full;
    padded.name = "  Ana  ";
    EXPECT_EQ(MissingPersonalField(padded), "");
}

#ifndef _WIN32
// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // A null value removes the variable. The name is kept as a pointer only, so it must outlive
    // the object, as the string literals here do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set at all, which must be told apart from a variable set to
    // an empty string.
    std::optional<std::string> old_;
};

#endif

#ifdef _WIN32
TEST(PersonalDataPath, IsTheFixedFileAtTheRootOfDriveCOnWindows) {
    EXPECT_EQ(DefaultPersonalDataPath(), "C:\\podaci.kfg");
}

// The test keeps its name on Windows, where it shows up as skipped with the reason.
TEST(PersonalDataPath, FollowsTheUsersConfigurationFolder) {
    ZV_SKIP_ON_WINDOWS("the folder comes from POSIX environment variables; Windows keeps C:\\\\podaci.kfg");
}
#else
TEST(PersonalDataPath, FollowsTheUsersConfigurationFolder) {
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/cfg");
        ScopedEnv home("HOME", "/home/kupac");
        EXPECT_EQ(DefaultPersonalDataPath(), "/tmp/cfg/zvukomat/podaci.kfg");
    }
    // An empty or relative XDG_CONFIG_HOME is passed over in favour of .config under HOME, just as
    // an unset one is below.
    for (const char* unusable : {"", "relative/cfg"}) {
        ScopedEnv xdg("XDG_CONFIG_HOME", unusable);
        ScopedEnv home("HOME", "/home/kupac");
        EXPECT_EQ(DefaultPersonalDataPath(), "/home/kupac/.config/zvukomat/podaci.kfg") << unusable;
    }
    ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    ScopedEnv home("HOME", "/home/kupac");
    EXPECT_EQ(DefaultPersonalDataPath(), "/home/kupac/.config/zvukomat/podaci.kfg");
}
#endif

} // namespace
} // namespace zv
