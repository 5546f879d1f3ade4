/*
 * Tests registerDbcFileType against a RecordingRegistry, which logs each call as a line of text
 * and keeps the resulting keys and values in a map. A test can therefore check both the final
 * entries and the exact order of calls. A successful run points the ".dbc" extension at the
 * "dbc_auto_file" class, which holds flags, an icon and an open command built from the program
 * path. Further tests cover a callback fired partway through, registering twice, a failing value
 * write and a key that cannot be created.
 */
#include "utilities/fileassociation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recordingregistry.h"
#include "util/error.h"

namespace rokkel {
namespace {

using Values = RecordingRegistry::Values;
using Entries = std::map<std::string, Values>;

// The path contains spaces, so the open command must wrap it in quotes.
const std::string kExe = "C:\\Program Files\\Rokkel\\rokkel.exe";

// The state after one successful registration: each key path maps to its named values, and the
// empty name is the key's default value. "shell" and "shell\\open" exist but hold no values.
Entries expectedEntries() {
    return Entries{
        {".dbc", Values{{"", std::string("dbc_auto_file")}}},
        {"dbc_auto_file", Values{{"BrowserFlags", std::uint32_t{8}}, {"EditFlags", std::uint32_t{0}}}},
        {"dbc_auto_file\\DefaultIcon", Values{{"", kExe + ",2"}}},
        {"dbc_auto_file\\shell", Values{}},
        {"dbc_auto_file\\shell\\open", Values{}},
        {"dbc_auto_file\\shell\\open\\command", Values{{"", "\"" + kExe + "\" \"%1\""}}},
    };
}

TEST(FileAssociation, WritesTheEntriesInOrderAndPausesOnceTheExtensionIsOpen) {
    RecordingRegistry registry;
    std::vector<std::string> callsAtPause;
    // The callback runs once during registration. Copying the call log inside it shows the moment
    // it fires: after ".dbc" has been checked, created and opened, and before its default value is
    // written.
    registerDbcFileType(registry, kExe, [&] { callsAtPause = registry.calls(); });

    EXPECT_EQ(registry.entries(), expectedEntries());
    EXPECT_EQ(callsAtPause, (std::vector<std::string>{"exists .dbc", "create .dbc", "create .dbc"}));
    // The class key is opened a second time before its shell subkeys are created, one level at a
    // time, down to "command".
    EXPECT_EQ(registry.calls(), (std::vector<std::string>{
                                    "exists .dbc",
                                    "create .dbc",
                                    "create .dbc",
                                    "string .dbc [] = dbc_auto_file",
                                    "create dbc_auto_file",
                                    "integer dbc_auto_file [BrowserFlags] = 8",
                                    "integer dbc_auto_file [EditFlags] = 0",
                                    "create dbc_auto_file\\DefaultIcon",
                                    "string dbc_auto_file\\DefaultIcon [] = " + kExe + ",2",
                                    "create dbc_auto_file",
                                    "create dbc_auto_file\\shell",
                                    "create dbc_auto_file\\shell\\open",
                                    "create dbc_auto_file\\shell\\open\\command",
                                    "string dbc_auto_file\\shell\\open\\command [] = \"" + kExe + "\" \"%1\"",
                                }));
}

// Registering a second time into the same registry leaves the entries the same as after one run.
TEST(FileAssociation, TwiceGivesTheSameEntriesAndOnlyOpensTheExtension) {
    RecordingRegistry registry;
    registerDbcFileType(registry, kExe);
    // Clearing the log leaves only the second run's calls to check.
    registry.clearCalls();
    registerDbcFileType(registry, kExe);
    EXPECT_EQ(registry.entries(), expectedEntries());
    ASSERT_GE(registry.calls().size(), 2u);
    EXPECT_EQ(registry.calls()[0], "exists .dbc");
    EXPECT_EQ(registry.calls()[1], "create .dbc");  // opening it; the creating branch is skipped
    // Once the existing extension key is open, its default value is written straight away.
    EXPECT_EQ(registry.calls()[2], "string .dbc [] = dbc_auto_file");
}

// failWritesOf makes every write of that value name fail. Registration then throws an Error that
// quotes the name and stops at that point.
TEST(FileAssociation, AFailedWriteStopsWithItsValueNameAndKeepsWhatWasWritten) {
    RecordingRegistry registry;
    registry.failWritesOf("EditFlags");
    try {
        registerDbcFileType(registry, kExe);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'EditFlags'");
    }
    // Writes made before the failure stay in place: the extension's default value, and
    // BrowserFlags, which is written just before EditFlags.
    EXPECT_EQ(registry.entries().at(".dbc").at(""), RecordingRegistry::Value(std::string("dbc_auto_file")));
    EXPECT_EQ(registry.entries().at("dbc_auto_file").count("BrowserFlags"), 1u);
    // DefaultIcon comes after EditFlags in the order, so it was never created.
    EXPECT_EQ(registry.entries().count("dbc_auto_file\\DefaultIcon"), 0u);
}

// When keys cannot be created, the first failure surfaces at the first write, the default value of
// ".dbc". That is why the error quotes an empty name, and nothing at all is stored.
TEST(FileAssociation, AKeyThatWillNotOpenFailsTheWriteIntoIt) {
    RecordingRegistry registry;
    registry.failCreatingKeys(true);
    try {
        registerDbcFileType(registry, kExe);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for ''");  // the default value of ".dbc"
    }
    EXPECT_TRUE(registry.entries().empty());
}

}  // namespace
}  // namespace rokkel
