/*
 * Tests FreedesktopRegistry, which turns the registry writes made by registerDbcFileType into
 * desktop files: a MIME package, a .desktop entry and lines in mimeapps.list. DesktopFixture
 * points XDG_DATA_HOME and XDG_CONFIG_HOME at a temporary folder through ScopedEnv, so the files
 * land there and the environment is restored afterwards. The other tests cover registering twice
 * while keeping the user's other choices, failures when no folder is usable, choosing folders from
 * the environment, quoting of Exec lines, and the key-file helpers.
 */
#include "platform/freedesktopregistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/tempdir.h"
#include "utilities/fileassociation.h"

namespace rokkel::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the life of a test.
class ScopedEnv {
public:
    // The previous value, if any, is saved before it is overwritten so the destructor can put it
    // back. The third argument 1 makes setenv replace an existing value.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    // Puts the old value back, or removes the variable if it was unset before. name_ is only a
    // pointer, so the caller's string must outlive this object; the tests pass literals.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was unset. A variable that was set to an empty string is kept as an
    // empty string.
    std::optional<std::string> old_;
};

const std::string kProgram = "/opt/Rokkel app/rokkel";

// Members are initialized in declaration order. home must come first because the paths are built
// from it, and the paths must come before the ScopedEnv members that export them. Destruction runs
// in reverse, so the variables are restored before the temporary folder is removed.
struct DesktopFixture {
    DesktopFixture()
        : data(home.path() / "data"),
          config(home.path() / "config"),
          dataEnv("XDG_DATA_HOME", data.string()),
          configEnv("XDG_CONFIG_HOME", config.string()) {}

    // TempDir::read takes a path relative to home, so the absolute path is converted first.
    std::string read(const fs::path& file) const {
        return home.read(fs::relative(file, home.path()).string());
    }
    fs::path mimePackage() const { return data / "mime" / "packages" / "rokkel-dbc.xml"; }
    // The file name joins "rokkel-" with the class key "dbc_auto_file".
    fs::path desktopEntry() const { return data / "applications" / "rokkel-dbc_auto_file.desktop"; }
    fs::path mimeApps() const { return config / "mimeapps.list"; }

    TempDir home;
    fs::path data;
    fs::path config;
    ScopedEnv dataEnv;
    ScopedEnv configEnv;
};

TEST(FreedesktopRegistry, RegistersRokkelForDbcTablesInTheUsersFolders) {
    DesktopFixture f;
    // The registry comes from the same factory the program uses, not from a direct constructor
    // call.
    std::unique_ptr<Registry> registry = makeSystemRegistry(rokkelRegistryOwner());
    registerDbcFileType(*registry, kProgram);

    ASSERT_TRUE(fs::exists(f.mimePackage()));
    const std::string package = f.read(f.mimePackage());
    // The package declares application/x-wdbc and recognises such files by the string "WDBC" at
    // offset 0.
    EXPECT_NE(package.find("<mime-type type=\"application/x-wdbc\">"), std::string::npos) << package;
    EXPECT_NE(package.find("<match type=\"string\" offset=\"0\" value=\"WDBC\"/>"), std::string::npos);

    ASSERT_TRUE(fs::exists(f.desktopEntry()));
    // The path keeps its quotes because it contains a space, and the registry's "%1" becomes the
    // field code %f.
    EXPECT_EQ(f.read(f.desktopEntry()),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Rokkel\n"
              "Exec=\"/opt/Rokkel app/rokkel\" %f\n"
              "Terminal=false\n"
              "Categories=Utility;\n"
              "MimeType=application/x-wdbc;\n");

    const std::string apps = f.read(f.mimeApps());
    // Both the default and the added association name the desktop file, and each list ends with
    // ";".
    EXPECT_EQ(keyFileValue(apps, "Default Applications", "application/x-wdbc"),
              "rokkel-dbc_auto_file.desktop;");
    EXPECT_EQ(keyFileValue(apps, "Added Associations", "application/x-wdbc"),
              "rokkel-dbc_auto_file.desktop;");

    // Where the desktop's tool is installed, the type is in its database now.
    if (fs::exists("/usr/bin/update-mime-database")) {
        EXPECT_TRUE(fs::exists(f.data / "mime" / "mime.cache"));
    }
}

TEST(FreedesktopRegistry, TwiceGivesTheSameFilesAndKeepsTheUsersOtherChoices) {
    DesktopFixture f;
    // A user's mimeapps.list already exists, with a default for another type and another program
    // chosen for application/x-wdbc.
    fs::create_directories(f.config);
    f.home.write("config/mimeapps.list",
                 "[Default Applications]\n"
                 "text/plain=editor.desktop;\n"
                 "application/x-wdbc=other.desktop;\n"
                 "\n"
                 "[Added Associations]\n"
                 "application/x-wdbc=other.desktop;\n");
    registerDbcFileType(*makeSystemRegistry(rokkelRegistryOwner()), kProgram);
    const std::string package = f.read(f.mimePackage());
    const std::string entry = f.read(f.desktopEntry());
    const std::string apps = f.read(f.mimeApps());
    // The x-wdbc default is replaced, while the text/plain line, the blank line and the section
    // order are kept. Under Added Associations, Rokkel's entry goes in front of other.desktop
    // rather than replacing it.
    EXPECT_EQ(apps,
              "[Default Applications]\n"
              "text/plain=editor.desktop;\n"
              "application/x-wdbc=rokkel-dbc_auto_file.desktop;\n"
              "\n"
              "[Added Associations]\n"
              "application/x-wdbc=rokkel-dbc_auto_file.desktop;other.desktop;\n");

    // A second registration, as after the next start of the program, finds ".dbc" and changes nothing.
    std::unique_ptr<Registry> again = makeSystemRegistry(rokkelRegistryOwner());
    // A fresh registry sees ".dbc" as existing because of the files already written, so the second
    // registration takes the opening path.
    EXPECT_TRUE(again->keyExists(".dbc"));
    registerDbcFileType(*again, kProgram);
    // The files are compared byte for byte, so nothing is appended twice to the association lists.
    EXPECT_EQ(f.read(f.mimePackage()), package);
    EXPECT_EQ(f.read(f.desktopEntry()), entry);
    EXPECT_EQ(f.read(f.mimeApps()), apps);
}

TEST(FreedesktopRegistry, WithoutHomeOrXdgFoldersEveryWriteFails) {
    // With no folders there is nowhere to write, so both calls report failure by returning false
    // rather than throwing.
    FreedesktopRegistry registry(std::nullopt, rokkelRegistryOwner(), {});
    EXPECT_FALSE(registry.createKey(".dbc"));
    EXPECT_FALSE(registry.writeString(".dbc", "", "dbc_auto_file"));
}

TEST(FreedesktopRegistry, AFolderThatCannotBeWrittenFailsTheWrite) {
    TempDir home;
    // A plain file sits where the data folder should be, so folders cannot be created under it.
    // createKey still succeeds; the failure only appears when a write reaches the file system.
    home.write("data", "a file where the data folder should be");
    FreedesktopRegistry registry(DesktopFolders{home.file("data"), home.file("config")},
                                 rokkelRegistryOwner(), {});
    ASSERT_TRUE(registry.createKey(".dbc"));
    EXPECT_FALSE(registry.writeString(".dbc", "", "dbc_auto_file"));
}

TEST(FreedesktopRegistry, RelativeXdgFoldersAreIgnored) {
    TempDir home;
    ScopedEnv homeEnv("HOME", home.path().string());
    // A relative XDG_DATA_HOME and an empty XDG_CONFIG_HOME are both ignored. The folders fall
    // back to HOME/.local/share and HOME/.config.
    ScopedEnv dataEnv("XDG_DATA_HOME", "relative/data");
    ScopedEnv configEnv("XDG_CONFIG_HOME", "");
    const auto folders = desktopFoldersFromEnvironment();
    ASSERT_TRUE(folders);
    EXPECT_EQ(folders->data, home.path() / ".local" / "share");
    EXPECT_EQ(folders->config, home.path() / ".config");
}

struct ExecCase {
    const char* command;
    const char* exec;
};

// Googletest uses this to name a failing case; only the command is printed.
void PrintTo(const ExecCase& c, std::ostream* os) {
    *os << c.command;
}

class DesktopExecLine : public ::testing::TestWithParam<ExecCase> {};

TEST_P(DesktopExecLine, QuotesAndEscapesAsTheFormatAsks) {
    EXPECT_EQ(desktopExecLine(GetParam().command), GetParam().exec);
}

// A path with no space loses its quotes, and "%1" alone or in quotes becomes %f. A "%1" inside a
// longer argument is not a field code: it is written as "%%1", just as every other percent sign is
// doubled. An empty quoted argument stays as "".
INSTANTIATE_TEST_SUITE_P(
    Cases, DesktopExecLine,
    ::testing::Values(ExecCase{"\"/usr/bin/rokkel\" \"%1\"", "/usr/bin/rokkel %f"},
                      ExecCase{"\"/a b/rokkel\" \"%1\"", "\"/a b/rokkel\" %f"},
                      ExecCase{"/usr/bin/rokkel %1", "/usr/bin/rokkel %f"},
                      ExecCase{"\"/opt/x\" \"\" --open=%1 100%", "/opt/x \"\" --open=%%1 100%%"},
                      // Inside quotes ", `, $ and \ take a backslash; then every backslash is doubled for the
                      // key file, and a percent sign is written twice.
                      ExecCase{"\"/x/$HOME`\\y/100%\" \"%1\"", "\"/x/\\\\$HOME\\\\`\\\\\\\\y/100%%\" %f"}));

// withKeyFileValue returns the text with one key set. A missing section is appended after a blank
// line. A new key goes at the end of its section's lines, before the blank line. An existing key
// line is rewritten without spaces around "=". Comments and CRLF endings are kept, and an
// unterminated last line is ended. keyFileValue trims the value and returns nullopt when the key
// is only in another section.
TEST(KeyFileValue, AddsSectionsAndKeysWithoutTouchingTheRest) {
    EXPECT_EQ(withKeyFileValue("", "S", "k", "v"), "[S]\nk=v\n");
    EXPECT_EQ(withKeyFileValue("[T]\na=1", "S", "k", "v"), "[T]\na=1\n\n[S]\nk=v\n");
    EXPECT_EQ(withKeyFileValue("[S]\na=1\n\n[T]\nk=0\n", "S", "k", "v"), "[S]\na=1\nk=v\n\n[T]\nk=0\n");
    EXPECT_EQ(withKeyFileValue("# mine\r\n[S]\r\nk = old\r\nz=2\r\n", "S", "k", "v"),
              "# mine\r\n[S]\r\nk=v\r\nz=2\r\n");
    EXPECT_EQ(withKeyFileValue("[S]", "S", "k", "v"), "[S]\nk=v\n");
    EXPECT_EQ(keyFileValue("[S]\nk = a;b; \n", "S", "k"), "a;b;");
    EXPECT_EQ(keyFileValue("[T]\nk=a\n", "S", "k"), std::nullopt);
}

}  // namespace
}  // namespace rokkel::test
