/*
 * GUI tests built on GuiFixture, which supplies the app, its main form, a temporary folder and a
 * dialogs recorder. The recorder hands out queued file answers and logs the dialogs, messages and
 * errors that were shown. Windows are opened by triggering main-form menu actions, and the app
 * returns the same window object each time, so state survives closing. The file association
 * command writes into a RecordingRegistry, and the converter launcher starts through a
 * RecordingStarter; both are placed in the app's shell services.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "app/guifixture.h"
#include "platform/recordingregistry.h"
#include "platform/shellservices.h"
#include "utilities/blpconverterwindow.h"
#include "utilities/hexconverterwindow.h"
#include "utilities/noteswindow.h"

namespace rokkel::test {
namespace {

// ---------------------------------------------------------------------------------------------
// Notes window

TNotesForm& showNotes(GuiFixture& gui) {
    // Triggering the menu action shows the window, and the app returns the same instance on every
    // call.
    gui.form().NotesForm1->trigger();
    return gui.app->notesForm();
}

std::string memoText(TNotesForm& notes) {
    return notes.Memo1->toPlainText().toStdString();
}

TEST(NotesWindow, IsAToolWindowWithItsThreeButtonsAndAnEmptyText) {
    GuiFixture gui;
    TNotesForm& notes = gui.app->notesForm();
    // The window exists before the menu is used but stays hidden.
    EXPECT_FALSE(notes.isVisible());
    EXPECT_EQ(notes.windowTitle().toStdString(), "Notes window");
    EXPECT_EQ(notes.size(), QSize(349, 341));
    EXPECT_TRUE(notes.windowFlags() & Qt::Tool);
    EXPECT_EQ(notes.SpeedButton1->text().toStdString(), "Open");
    EXPECT_EQ(notes.SpeedButton2->text().toStdString(), "Save");
    EXPECT_EQ(notes.SpeedButton3->text().toStdString(), "Clear");
    EXPECT_EQ(notes.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(notes.Memo1->toPlainText().isEmpty());
    showNotes(gui);
    EXPECT_TRUE(notes.isVisible());
}

TEST(NotesWindow, SavesLinesWithCrLfAndLoadsThemBack) {
    GuiFixture gui;
    TNotesForm& notes = showNotes(gui);
    // An empty line in the middle and at the end, trailing blanks, a tab and a no-break space.
    notes.Memo1->setPlainText(QString::fromUtf8("first\n\nthird  \n\tfourth\xC2\xA0x\n\n"));

    gui.dialogs.answerFile(gui.dir.file("notes").string());  // the default extension is added
    notes.SpeedButton2->click();
    ASSERT_TRUE(gui.dialogs.errors().empty()) << gui.dialogs.errors().front();
    const FileDialogSpec& save = gui.dialogs.shown().back().spec;
    EXPECT_EQ(save.title, "Save Note");
    // The filter is a "|"-separated list of description and pattern pairs.
    EXPECT_EQ(save.filter, "Text File(*.txt)|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(save.defaultExtension, "txt");
    // Saving does not ask before overwriting, which is relied on when saving again below.
    EXPECT_FALSE(save.overwritePrompt);
    // Every line end is saved as CRLF, including the last one, and the blanks, tab and no-break
    // space bytes are kept exactly.
    const std::string saved = "first\r\n\r\nthird  \r\n\tfourth\xC2\xA0x\r\n\r\n";
    EXPECT_EQ(gui.dir.read("notes.txt"), saved);

    notes.SpeedButton3->click();
    EXPECT_TRUE(notes.Memo1->toPlainText().isEmpty());
    gui.dialogs.answerFile(gui.dir.file("notes.txt").string());
    notes.SpeedButton1->click();
    EXPECT_EQ(gui.dialogs.shown().back().spec.title, "Open Note");
    // The final line end closes the last line, so the text splits into five lines, not six.
    EXPECT_EQ(notes.lines(), (std::vector<std::string>{"first", "", "third  ", "\tfourth\xC2\xA0x", ""}));

    // Saving again over the same file: no question, the same bytes.
    gui.dialogs.answerFile(gui.dir.file("notes.txt").string());
    notes.SpeedButton2->click();
    EXPECT_EQ(gui.dir.read("notes.txt"), saved);
    // Every queued answer was used, so each click showed exactly one file dialog.
    EXPECT_TRUE(gui.dialogs.allAnswersUsed());
}

TEST(NotesWindow, ReadsEveryLineEndAndReplacesAFileWithoutAsking) {
    GuiFixture gui;
    TNotesForm& notes = showNotes(gui);
    // CRLF, LF and a lone CR each end a line, and the last line has no line end at all.
    gui.dir.write("mixed.txt", "a\r\nb\nc\rd");
    gui.dialogs.answerFile(gui.dir.file("mixed.txt").string());
    notes.SpeedButton1->click();
    EXPECT_EQ(notes.lines(), (std::vector<std::string>{"a", "b", "c", "d"}));

    gui.dir.write("old.txt", "an older and much longer text that the save replaces\r\n");
    gui.dialogs.answerFile(gui.dir.file("old.txt").string());
    notes.SpeedButton2->click();
    // The longer old file is cut down to the new text, and every line ends in CRLF.
    EXPECT_EQ(gui.dir.read("old.txt"), "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_TRUE(gui.dialogs.errors().empty());
}

TEST(NotesWindow, CancelAndFailuresLeaveTheText) {
    GuiFixture gui;
    TNotesForm& notes = showNotes(gui);
    notes.Memo1->setPlainText("keep me");

    // A nullopt answer stands for a cancelled dialog: neither loading nor saving changes the text
    // or reports an error.
    gui.dialogs.answerFile(std::nullopt);
    notes.SpeedButton1->click();
    gui.dialogs.answerFile(std::nullopt);
    notes.SpeedButton2->click();
    EXPECT_EQ(memoText(notes), "keep me");
    EXPECT_TRUE(gui.dialogs.errors().empty());

    const std::string missing = gui.dir.file("missing.txt").string();
    gui.dialogs.answerFile(missing);
    notes.SpeedButton1->click();
    ASSERT_EQ(gui.dialogs.errors().size(), 1u);
    // rfind with position 0 only checks that the error starts with this prefix; the rest of the
    // message is not fixed.
    EXPECT_EQ(gui.dialogs.errors()[0].rfind("Cannot open file \"" + missing + "\". ", 0), 0u);
    EXPECT_EQ(memoText(notes), "keep me");

    // The folder does not exist, so the save fails with a "Cannot create file" error.
    const std::string nowhere = gui.dir.file("no folder/notes.txt").string();
    gui.dialogs.answerFile(nowhere);
    notes.SpeedButton2->click();
    ASSERT_EQ(gui.dialogs.errors().size(), 2u);
    EXPECT_EQ(gui.dialogs.errors()[1].rfind("Cannot create file \"" + nowhere + "\". ", 0), 0u);
    EXPECT_EQ(memoText(notes), "keep me");
}

TEST(NotesWindow, KeepsItsTextWhenClosedUntilCleared) {
    GuiFixture gui;
    TNotesForm& notes = showNotes(gui);
    notes.Memo1->setPlainText("scratch");
    // Closing only hides the window, so the text is still there when it is shown again.
    notes.close();
    showNotes(gui);
    EXPECT_EQ(memoText(notes), "scratch");
    // Clear changes the text without showing any dialog.
    notes.SpeedButton3->click();  // no question
    EXPECT_TRUE(gui.dialogs.shown().empty());
    notes.close();
    showNotes(gui);
    EXPECT_TRUE(notes.Memo1->toPlainText().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Hex converter

TEST(HexConverterWindow, ConvertsBothWaysAndKeepsTheResultOnError) {
    GuiFixture gui;
    gui.form().HexConverter1->trigger();
    THexForm& hex = gui.app->hexForm();
    ASSERT_TRUE(hex.isVisible());
    EXPECT_EQ(hex.windowTitle().toStdString(), "Hex Converter");
    EXPECT_EQ(hex.size(), QSize(247, 168));
    EXPECT_EQ(hex.RadioGroup1->title().toStdString(), "Choose Type of Convert");
    EXPECT_EQ(hex.integerToHex->text().toStdString(), "Integer To Hex");
    EXPECT_EQ(hex.hexToInteger->text().toStdString(), "Hex To Integer");
    EXPECT_TRUE(hex.integerToHex->isChecked());
    EXPECT_EQ(hex.Button1->text().toStdString(), "Convert");

    hex.Edit1->setText("255");
    hex.Button1->click();
    EXPECT_EQ(hex.Edit2->text().toStdString(), "FF");

    hex.hexToInteger->click();
    hex.Edit1->setText("FFFFFFFF");
    hex.Button1->click();
    EXPECT_EQ(hex.Edit2->text().toStdString(), "-1");

    hex.Edit1->clear();
    hex.Button1->click();
    // With the hex-to-integer direction, empty input is quoted as "$", and Result keeps its
    // earlier -1.
    EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{"'$' is not a valid integer value"});
    EXPECT_EQ(hex.Edit2->text().toStdString(), "-1");

    // What the user typed into Result is kept by the next failure too.
    hex.Edit2->setText("mine");
    hex.integerToHex->click();
    hex.Edit1->setText("2147483648");
    hex.Button1->click();
    EXPECT_EQ(gui.dialogs.errors().back(), "'2147483648' is not a valid integer value");
    EXPECT_EQ(hex.Edit2->text().toStdString(), "mine");

    // Closed and shown again, the fields are as they were.
    hex.close();
    gui.form().HexConverter1->trigger();
    // The same window instance is shown again, so the input and the chosen direction are
    // unchanged.
    EXPECT_EQ(hex.Edit1->text().toStdString(), "2147483648");
    EXPECT_TRUE(hex.integerToHex->isChecked());
}

// ---------------------------------------------------------------------------------------------
// File association from the menu

TEST(FileAssociationCommand, RegistersTheProgramAndSaysDone) {
    GuiFixture gui;
    // A reference is kept before ownership moves into the shell, so the test can still read the
    // entries afterwards.
    auto registry = std::make_unique<RecordingRegistry>();
    RecordingRegistry& recorded = *registry;
    gui.app->shell().registry = std::move(registry);
    gui.app->shell().programPath = "/opt/rokkel/rokkel";

    ASSERT_TRUE(gui.form().MakeDefaultProgram1->isVisible());
    gui.form().MakeDefaultProgram1->trigger();
    EXPECT_EQ(gui.dialogs.messages(),
              std::vector<std::string>{"Done, u may have to restart windows for settings to apply..."});
    EXPECT_TRUE(gui.dialogs.errors().empty());
    // The open command and the icon value are both built from shell().programPath.
    EXPECT_EQ(recorded.entries().at("dbc_auto_file\\shell\\open\\command").at(""),
              RecordingRegistry::Value(std::string("\"/opt/rokkel/rokkel\" \"%1\"")));
    EXPECT_EQ(recorded.entries().at("dbc_auto_file\\DefaultIcon").at(""),
              RecordingRegistry::Value(std::string("/opt/rokkel/rokkel,2")));
}

TEST(FileAssociationCommand, AFailedWriteIsShownAndDoneIsNot) {
    GuiFixture gui;
    auto registry = std::make_unique<RecordingRegistry>();
    registry->failWritesOf("BrowserFlags");
    gui.app->shell().registry = std::move(registry);
    gui.form().MakeDefaultProgram1->trigger();
    // The failure text is recorded both as a message and as an error, and the "Done" message is
    // not shown.
    EXPECT_EQ(gui.dialogs.messages(), std::vector<std::string>{"Failed to set data for 'BrowserFlags'"});
    EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{"Failed to set data for 'BrowserFlags'"});
}

// ---------------------------------------------------------------------------------------------
// Converter launcher

class RecordingStarter final : public ProcessStarter {
public:
    // Returns the same result for every start and records each path it was asked to start.
    explicit RecordingStarter(int result) : result_(result) {}
    int startProgram(const std::filesystem::path& file) override {
        started.push_back(file);
        return result_;
    }
    std::vector<std::filesystem::path> started;

private:
    int result_;
};

struct ConverterFixture {
    // The raw pointer is kept before ownership moves into the shell, so the recorded starts can
    // still be read. The starter and program path are set before the menu action opens the window.
    explicit ConverterFixture(int startResult) {
        auto recording = std::make_unique<RecordingStarter>(startResult);
        starter = recording.get();
        gui.app->shell().processes = std::move(recording);
        // The program path sits in the temporary folder, so the "extra" folder is looked for
        // beside it.
        gui.app->shell().programPath = gui.dir.file("rokkel").string();
        gui.form().BLPConverter1->trigger();
    }
    TForm20& window() { return gui.app->form20(); }

    GuiFixture gui;
    RecordingStarter* starter = nullptr;
};

TEST(ConverterLauncher, IsHiddenInTheMenuAndShowsItsCaptions) {
    ConverterFixture f(kStartedProgram);
    // The menu item is hidden but can still be triggered.
    EXPECT_FALSE(f.gui.form().BLPConverter1->isVisible());
    TForm20& w = f.window();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle().toStdString(), "BLP Converter");
    EXPECT_EQ(w.size(), QSize(428, 241));
    EXPECT_EQ(w.Button2->text().toStdString(), "Do it...");
    EXPECT_EQ(w.Button1->text().toStdString(), "Cancel");
    // Cancel only hides the window.
    w.Button1->click();
    EXPECT_FALSE(w.isVisible());
}

TEST(ConverterLauncher, WritesTheBatchFileAndStartsIt) {
    ConverterFixture f(kStartedProgram);
    std::filesystem::create_directory(f.gui.dir.file("extra"));
    f.window().Edit1->setText("my tex.blp");
    f.window().Edit2->setText("out.png");
    f.window().Button2->click();
    EXPECT_TRUE(f.gui.dialogs.shown().empty());
    ASSERT_EQ(f.starter->started.size(), 1u);
    // The batch file is written as extra/convert.bat, beside the program path.
    EXPECT_EQ(f.starter->started[0], f.gui.dir.file("extra") / "convert.bat");
    // The batch file starts with the converter name followed by both texts, unquoted.
    EXPECT_EQ(f.gui.dir.read("extra/convert.bat").rfind("blpconverter my tex.blp out.png", 0), 0u);
    EXPECT_TRUE(f.window().isVisible());
}

TEST(ConverterLauncher, SaysTheConverterIsMissingWhenTheStartFails) {
    // A kProgramFileNotFound result produces the missing-converter error, which names the folder
    // as "Extra" beside the program. The window stays open.
    ConverterFixture f(kProgramFileNotFound);
    std::filesystem::create_directory(f.gui.dir.file("extra"));
    f.window().Button2->click();
    EXPECT_EQ(f.gui.dialogs.errors(),
              std::vector<std::string>{"BlPConverter is missing from " +
                                       (f.gui.dir.path() / "Extra").string() + "... insert it there"});
    EXPECT_TRUE(f.window().isVisible());
}

TEST(ConverterLauncher, WithoutTheExtraFolderStartsNothing) {
    ConverterFixture f(kStartedProgram);
    // Without the "extra" folder the batch file cannot be written, so a "Cannot create file" error
    // is shown and nothing is started.
    f.window().Button2->click();
    ASSERT_EQ(f.gui.dialogs.errors().size(), 1u);
    EXPECT_EQ(f.gui.dialogs.errors()[0].rfind("Cannot create file \"", 0), 0u);
    EXPECT_TRUE(f.starter->started.empty());
}

}  // namespace
}  // namespace rokkel::test
