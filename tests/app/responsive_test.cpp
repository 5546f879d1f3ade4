// Long file work holds the event loop, so the windows must be on screen before it starts: on Open the new
// title and the loading window are painted before the table is read, and a Save moves the main progress bar
// while it writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QProgressBar>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "app/guifixture.h"
#include "app/loadingwindow.h"
#include "support/dbcbuilder.h"

namespace rokkel::test {
namespace {

// A table long enough for its reader and writer to report progress.
std::string numberedTable(std::uint32_t records) {
    DbcBuilder dbc(2);
    for (std::uint32_t i = 1; i <= records; ++i) dbc.record({i, 10 * i});
    return dbc.bytes();
}

// Notes, in order, what the windows painted and when the file work first reported progress.
class PaintLog final : public QObject {
public:
    PaintLog(QWidget& mainWindow, QWidget& loadingWindow) : main_(mainWindow), loading_(loadingWindow) {
        qApp->installEventFilter(this);
    }
    ~PaintLog() override { qApp->removeEventFilter(this); }

    // Progress of the file work: the first report of each run is noted with what was on screen then.
    void progressReported(const char* work) {
        if (!events_.empty() && events_.back().rfind(work, 0) == 0) return;
        events_.push_back(std::string(work) + (loading_.isVisible() ? " (loading window shown)" : "") +
                          (main_.isVisible() ? " (main window shown)" : ""));
    }

    const std::vector<std::string>& events() const { return events_; }
    void clear() { events_.clear(); }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
        QWidget* window = static_cast<QWidget*>(object)->window();
        std::string entry;
        if (window == &loading_)
            entry = "loading window painted";
        else if (window == &main_)
            entry = "main window painted: " + main_.windowTitle().toStdString();
        if (!entry.empty() && (events_.empty() || events_.back() != entry)) events_.push_back(entry);
        return false;
    }

private:
    QWidget& main_;
    QWidget& loading_;
    std::vector<std::string> events_;
};

bool contains(const std::vector<std::string>& events, std::size_t before, const std::string& entry) {
    for (std::size_t i = 0; i < before && i < events.size(); ++i)
        if (events[i] == entry) return true;
    return false;
}

std::size_t indexOf(const std::vector<std::string>& events, const std::string& prefix) {
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].rfind(prefix, 0) == 0) return i;
    return events.size();
}

TEST(Responsiveness, OpenPaintsTheTitleAndTheLoadingWindowBeforeReading) {
    GuiFixture gui;
    const auto table = gui.dir.write("Spell.dbc", numberedTable(500));
    TForm1& form = gui.form();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TLoadDbcShow& loading = gui.app->loadDbcShow();
    PaintLog log(form, loading);
    QObject::connect(loading.progressBar(), &QProgressBar::valueChanged, &form,
                     [&] { log.progressReported("reading"); });

    for (int open = 0; open < 2; ++open) {  // the loading window is new the first time, hidden the second
        log.clear();
        gui.dialogs.answerFile(table.string());
        ASSERT_TRUE(form.command([&] { form.MenuItemOpenDbcClick(); }));
        const auto& events = log.events();
        const std::size_t reading = indexOf(events, "reading");
        ASSERT_LT(reading, events.size()) << "the reader reported no progress";
        EXPECT_EQ(events[reading], "reading (loading window shown) (main window shown)");
        EXPECT_TRUE(contains(events, reading, "main window painted: Rokkel by KOV - Spell")) << open;
        EXPECT_TRUE(contains(events, reading, "loading window painted")) << open;
        EXPECT_FALSE(loading.isVisible());
        EXPECT_EQ(gui.cell(2, 500), "5000");
    }
}

// The main window on screen, showing a table of 500 records opened through the menu.
void showWithTable(GuiFixture& gui) {
    const auto table = gui.dir.write("Spell.dbc", numberedTable(500));
    TForm1& form = gui.form();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    gui.dialogs.answerFile(table.string());
    ASSERT_TRUE(form.command([&] { form.MenuItemOpenDbcClick(); }));
    QTest::qWait(1);
}

TEST(Responsiveness, SaveMovesTheMainProgressBarOnScreen) {
    GuiFixture gui;
    ASSERT_NO_FATAL_FAILURE(showWithTable(gui));
    TForm1& form = gui.form();

    QProgressBar* bar = form.progressBar();
    PaintLog log(form, gui.app->loadDbcShow());
    std::vector<int> positions;
    bool paintedWhileSaving = false;
    QObject::connect(bar, &QProgressBar::valueChanged, &form, [&](int value) {
        positions.push_back(value);
        log.progressReported("writing");
    });
    class BarPaints final : public QObject {
    public:
        explicit BarPaints(bool& painted) : painted_(painted) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) painted_ = true;
            return false;
        }
        bool& painted_;
    } barPaints(paintedWhileSaving);
    bar->installEventFilter(&barPaints);

    gui.grid().setText(2, 3, "77");  // something to save
    ASSERT_TRUE(form.command([&] { form.MenuItemSaveClick(); }));
    bar->removeEventFilter(&barPaints);

    ASSERT_FALSE(positions.empty()) << "the save reported no progress";
    EXPECT_NE(std::find(positions.begin(), positions.end(), 500), positions.end());  // every record
    const std::size_t writing = indexOf(log.events(), "writing");
    ASSERT_LT(writing, log.events().size());
    EXPECT_EQ(log.events()[writing], "writing (main window shown)");
    EXPECT_TRUE(paintedWhileSaving);
    EXPECT_FALSE(bar->isVisible());  // shown for the save only
    EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{});
    const std::string saved = gui.dir.read("Spell.dbc");
    EXPECT_EQ(saved.size(), numberedTable(500).size());
}

// Commands that show the main progress bar put it on screen before their work holds the event loop.
TEST(Responsiveness, LongCommandsPaintTheProgressBarBeforeTheirWork) {
    struct Command {
        const char* name;
        bool asksForFile;
        void (TForm1::*click)();
    };
    const Command commands[] = {
        {"Export All", true, &TForm1::MenuItemExporttotxtClick},
        {"Export selected", true, &TForm1::ExportselectedlineClick},
        {"Export to DBC Patcher's format", true, &TForm1::ExportCell1Click},
        {"Export to the new patch format", true, &TForm1::All1Click},
        {"Empty table", false, &TForm1::MenuItemEmptytableClick},
    };
    for (const Command& command : commands) {
        GuiFixture gui;
        ASSERT_NO_FATAL_FAILURE(showWithTable(gui));
        TForm1& form = gui.form();
        for (int r = 1; r <= 500; r += 7) gui.grid().setMarked(2, r, true);

        QProgressBar* bar = form.progressBar();
        std::vector<std::string> events;
        QObject::connect(bar, &QProgressBar::valueChanged, &form, [&] {
            if (events.empty() || events.back() != "progress") events.push_back("progress");
        });
        class BarPaints final : public QObject {
        public:
            explicit BarPaints(std::vector<std::string>& events) : events_(events) {}
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint && (events_.empty() || events_.back() != "painted"))
                    events_.push_back("painted");
                return false;
            }
            std::vector<std::string>& events_;
        } barPaints(events);
        bar->installEventFilter(&barPaints);
        if (command.asksForFile) gui.dialogs.answerFile(gui.dir.file("Out.txt").string());
        ASSERT_TRUE(form.command([&] { (form.*command.click)(); })) << command.name;
        bar->removeEventFilter(&barPaints);

        ASSERT_FALSE(events.empty()) << command.name;
        EXPECT_EQ(events.front(), "painted") << command.name;
        EXPECT_NE(std::find(events.begin(), events.end(), "progress"), events.end()) << command.name;
        EXPECT_FALSE(bar->isVisible()) << command.name;
        EXPECT_EQ(gui.dialogs.errors(), std::vector<std::string>{}) << command.name;
    }
}

// The command line is handled once, also when a caller runs it while the first show's turn is still
// waiting and the load lets the waiting events through.
TEST(Responsiveness, CommandLineOpensTheTableOnce) {
    TempDir dir;
    const auto table = dir.write("Spell.dbc", numberedTable(50));
    GuiFixture gui({table.string()});
    TForm1& form = gui.form();
    int loads = 0;
    QObject::connect(gui.app->loadDbcShow().progressBar(), &QProgressBar::valueChanged, &form,
                     [&](int value) {
                         if (value == 0) ++loads;
                     });
    form.show();  // its turn to handle the command line comes from the event loop
    ASSERT_TRUE(form.command([&] { form.Button1Click(); }));
    QTest::qWait(20);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(gui.cell(2, 50), "500");
}

}  // namespace
}  // namespace rokkel::test
