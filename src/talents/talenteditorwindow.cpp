/*
 * The talent editor window: a class combo box, a page of slots in tiers above a five-tab bar, a
 * tab-name box and buttons to save, delete a tab and delete a talent. Each slot has a talent box
 * with an OK button, a required-talent box with an S button that opens the Ranks dialog (TForm18),
 * and a required-rank box. Showing, tab changes and class changes all clear the view and reload it
 * through SpeedButton1Click. Save and delete hand two steps to writeInTurn: first the tab file,
 * then the talent file. host_.table() is read only right after opening the file it should hold,
 * and every handler runs through command().
 */
#include "talents/talenteditorwindow.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include "platform/dialogs.h"
#include "platform/errorhandler.h"
#include "platform/pause.h"
#include "platform/qttext.h"
#include "talents/deletetalentdialog.h"
#include "talents/ranksdialog.h"
#include "talents/talentsave.h"
#include "talents/talenttablehost.h"
#include "talents/talenttree.h"
#include "util/error.h"

namespace rokkel {

namespace {

// The page and the tab bar together fill this strip; the tab bar's height is taken from the bottom
// of the strip.
constexpr int kStripWidth = 353;
constexpr int kStripHeight = 689;

QToolButton* speedButton(const QString& caption, QWidget* parent, int x, int y, int width, int height) {
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setGeometry(x, y, width, height);
    return button;
}

QLineEdit* box(QWidget* parent, int x, int y, int width, int height) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(x, y, width, height);
    edit->setTextMargins(0, 0, 0, 0);
    return edit;
}

// Shows a modeless window, bringing it to the front when it is open already.
void showInFront(QWidget* window) {
    if (window->isVisible()) {
        window->raise();
        window->activateWindow();
    } else {
        window->show();
    }
}

void label(const QString& caption, QWidget* parent, int x, int y) {
    auto* text = new QLabel(caption, parent);
    text->move(x, y);
    text->adjustSize();
}

}  // namespace

TForm17::TForm17(TalentTableHost& host, Dialogs& dialogs) : QWidget(nullptr), host_(host), dialogs_(dialogs) {
    setWindowTitle("Talents Editor");
    setFont(QFont("MS Sans Serif", 8));
    setFixedSize(372, 762);
    move(389, 139);

    label("Classes", this, 24, 8);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    // Items follow the order of talentClasses(), so selectedClass() is an index into that list.
    for (const TalentClass& c : talentClasses()) ComboBox1->addItem(c.name);
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setGeometry(64, 8, 297, 21);

    // The tab strip: the board on a page, the five tabs along its bottom edge.
    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName("TabControl1");
    TabControl1->setShape(QTabBar::RoundedSouth);
    TabControl1->setExpanding(false);
    TabControl1->setDrawBase(false);
    for (int i = 1; i <= kTabCount; ++i) TabControl1->addTab(QString::number(i));
    TabControl1->setCurrentIndex(0);
    // The page ends one pixel below the top of the tab bar. Example: a 24-pixel bar gives a
    // 666-pixel page from y 32 and the bar at y 697.
    const int tabsHeight = TabControl1->sizeHint().height();
    page_ = new QFrame(this);
    page_->setFrameShape(QFrame::StyledPanel);
    page_->setGeometry(8, 32, kStripWidth, kStripHeight - tabsHeight + 1);
    TabControl1->setGeometry(8, 32 + kStripHeight - tabsHeight, kStripWidth, tabsHeight);

    for (int tier = 0; tier < kTierCount; ++tier) {
        auto* band = new QFrame(page_);
        band->setFrameShape(QFrame::Box);
        band->setFrameShadow(QFrame::Sunken);
        // Each band starts 4 pixels above its tier's slots, which are 88 pixels apart, so the band
        // frames them.
        band->setGeometry(4, 8 + 88 * tier - 4, 345, 89);
        bands_[static_cast<std::size_t>(tier)] = band;
    }
    // Slots count from 1; slotColumn and slotTier place slot n on the page.
    for (int number = 1; number <= kSlotCount; ++number) buildSlot(page_, number);

    TabName = box(page_, 8, 632, 121, 21);
    TabName->setObjectName("TabName");
    SpeedButton31 = speedButton("Delete Tab", page_, 128, 632, 73, 17);
    SpeedButton31->setObjectName("SpeedButton31");
    SpeedButton32 = speedButton("Delete Talent", page_, 200, 632, 73, 17);
    SpeedButton32->setObjectName("SpeedButton32");
    SpeedButton30 = speedButton("SAVE", page_, 272, 632, 73, 17);
    SpeedButton30->setObjectName("SpeedButton30");

    // activated fires only on a user's choice, so the setCurrentIndex(0) above loads nothing.
    connect(ComboBox1, &QComboBox::activated, this, [this] { command([this] { ComboBox1Select(); }); });
    // currentChanged fires for any change of the current tab, including one made from code.
    connect(TabControl1, &QTabBar::currentChanged, this,
            [this] { command([this] { TabControl1Change(); }); });
    // textChanged also fires on setText; setTabNameText blocks it and calls TabNameChange once
    // itself.
    connect(TabName, &QLineEdit::textChanged, this, [this] { command([this] { TabNameChange(); }); });
    connect(SpeedButton30, &QToolButton::clicked, this,
            [this] { command([this] { SpeedButton30Click(); }); });
    connect(SpeedButton31, &QToolButton::clicked, this,
            [this] { command([this] { SpeedButton31Click(); }); });
    connect(SpeedButton32, &QToolButton::clicked, this,
            [this] { command([this] { SpeedButton32Click(); }); });
}

void TForm17::buildSlot(QWidget* page, int number) {
    // Slots are 88-pixel cells, e.g. column 1, tier 2 starts at x 96, y 184.
    const int x = 8 + 88 * slotColumn(number);
    const int y = 8 + 88 * slotTier(number);
    Slot& s = slots_[static_cast<std::size_t>(number - 1)];
    label("Talent", page, x, y);
    s.talent = box(page, x, y + 16, 35, 17);
    s.ok = speedButton("OK", page, x + 40, y + 16, 17, 17);
    s.ok->setObjectName(QString("SpeedButton%1").arg(number + 1));
    label("Req. Talent", page, x, y + 32);
    s.requiredTalent = box(page, x, y + 48, 35, 17);
    s.ranks = speedButton("S", page, x + 40, y + 48, 17, 17);
    s.ranks->setObjectName(QString("t%1").arg(number));
    s.requiredRank = box(page, x, y + 69, 17, 17);
    s.requiredRank->setObjectName(QString("tp%1").arg(number));
    label("Req. N", page, x + 24, y + 72);
    connect(s.ok, &QToolButton::clicked, this,
            [this, number] { command([=, this] { SpeedButton2Click(number); }); });
    connect(s.ranks, &QToolButton::clicked, this,
            [this, number] { command([=, this] { t1Click(number); }); });
}

// t1Click, CommitSlot and SpeedButton32Click use these pointers, so this call must come before
// those handlers can run.
void TForm17::setDialogs(TForm18& ranks, TForm19& deleteTalent) {
    ranks_ = &ranks;
    deleteTalent_ = &deleteTalent;
}

void TForm17::command(const std::function<void()>& handler) {
    runCommand(dialogs_, handler);
}

int TForm17::selectedClass() const {
    return ComboBox1->currentIndex();
}

int TForm17::selectedTab() const {
    return TabControl1->currentIndex();
}

void TForm17::showEditor() {
    showInFront(this);
}

void TForm17::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimised window is no new showing. The file dialogs come once the window is up.
    if (event->spontaneous()) return;
    // A zero-delay timer runs FormShow after the show event returns, with the window already on
    // screen.
    QTimer::singleShot(0, this, [this] { command([this] { FormShow(); }); });
}

void TForm17::FormShow() {
    // Only a fresh show asks for the two file paths; tab and class changes reuse the stored ones.
    AskForFiles = true;
    ClearTalentView();
    SpeedButton1Click();
}

void TForm17::TabControl1Change() {
    AskForFiles = false;
    ClearTalentView();
    SpeedButton1Click();
}

void TForm17::ComboBox1Select() {
    AskForFiles = false;
    ClearTalentView();
    SpeedButton1Click();
}

void TForm17::OpenTalentTable(const std::string& path) {
    host_.openTable(path);
}

void TForm17::openTableToWrite(const std::string& path) {
    OpenTalentTable(path);
    // Saving what was read of a damaged file would drop the rest of it.
    if (!host_.tableReadWhole()) throw Error("\"" + path + "\" could not be read whole; it was not saved.");
}

void TForm17::ClearTalentView() {
    // Every slot's three boxes are cleared, since ShowSlot fills only the slots that slotTexts
    // returns something for.
    for (const Slot& s : slots_)
        for (QLineEdit* edit : {s.talent, s.requiredTalent, s.requiredRank}) edit->clear();
    sg.clear();
    sgt.clear();
}

void TForm17::SpeedButton1Click() {
    if (AskForFiles) {
        // Both paths are cleared first. If either dialog is cancelled, the function returns with
        // no files and AskForFiles still set.
        TalentTabPath.clear();
        TalentPath.clear();
        if (auto chosen = dialogs_.openFile(
                {"Find your TalentTab.dbc", "TalentTab.dbc|TalentTab.dbc", "TalentTab.dbc", "", false}))
            TalentTabPath = *chosen;
        if (auto chosen =
                dialogs_.openFile({"Find your Talent.dbc", "Talent.dbc|Talent.dbc", "Talent.dbc", "", false}))
            TalentPath = *chosen;
        if (TalentTabPath.empty() || TalentPath.empty()) return;
        AskForFiles = false;
    }
    // The tab file must be the host's table while the tab list is built; LoadTabTalents then
    // switches the host to the talent file.
    OpenTalentTable(TalentTabPath);
    const TabListResult tabs = buildTabList(host_.table(), classMask(selectedClass()), sg);
    createMissingTabs(sg, tabs.found, tabs.largestTabId);
    pause(1000);
    const int tab = selectedTab();
    // The current tab's ID and name are read by tab index from the list built just above.
    const std::int32_t tabId = wholeNumber(sg.cell(kTabIdCell, tab));
    setTabNameText(toQt(sg.cell(kTabNameCell, tab)));
    LoadTabTalents(tabId);
    for (int number = 1; number <= kSlotCount; ++number) ShowSlot(number);
}

void TForm17::setTabNameText(const QString& text) {
    // The same text is not set again, so TabNameChange runs only on an actual change.
    if (TabName->text() == text) return;
    {
        // The blocker holds signals only inside this scope, so textChanged does not call
        // TabNameChange a second time.
        const QSignalBlocker quiet(TabName);
        TabName->setText(text);
    }
    TabNameChange();
}

void TForm17::TabNameChange() {
    nameTab(sg, selectedTab(), fromQt(TabName->text()), selectedClass());
}

void TForm17::LoadTabTalents(int tabId) {
    OpenTalentTable(TalentPath);
    loadTabTalents(host_.table(), tabId, sgt);
}

void TForm17::ShowSlot(int number) {
    const auto shown = slotTexts(sgt, slotColumn(number), slotTier(number));
    // A slot with nothing placed there stays as ClearTalentView left it.
    if (!shown) return;
    const Slot& s = slot(number);
    s.talent->setText(toQt(shown->talent));
    s.requiredTalent->setText(toQt(shown->requiredTalent));
    s.requiredRank->setText(toQt(shown->requiredRank));
}

void TForm17::SpeedButton2Click(int number) {
    const Slot& s = slot(number);
    CommitSlot(number, fromQt(s.talent->text()), fromQt(s.requiredTalent->text()),
               fromQt(s.requiredRank->text()));
}

void TForm17::CommitSlot(int number, const std::string& talent, const std::string& requiredTalent,
                         const std::string& requiredRank) {
    // The ID of the currently selected tab is read before the checks.
    const std::int32_t tabId = wholeNumber(sg.cell(kTabIdCell, selectedTab()));
    // The name box is checked, then the talent text; either one empty shows a message and changes
    // nothing.
    if (TabName->text().isEmpty()) {
        dialogs_.showMessage("You need to enter Tab Name first!!!");
        return;
    }
    if (talent.empty()) {
        dialogs_.showMessage("You need to enter talent ID first!!!");
        return;
    }
    const int row = commitTalentRow(sgt, talent);
    // The Ranks dialog takes the talent's ranks before its row is cleared, so a talent keeps them.
    t1Click(number);
    resetTalentCells(sgt, row);
    // Blank rank boxes become 0. closeDialog then stores the five values by talent ID into the
    // reset row before the talent is placed.
    ranks_->fillEmptyRanks("0");
    ranks_->closeDialog();
    placeTalent(sgt, row, requiredTalent, requiredRank, slotColumn(number), slotTier(number), tabId);
}

void TForm17::t1Click(int number) {
    // The dialog is filled and tied only when ranks are found for the talent; otherwise it is
    // shown as it was.
    if (const auto ranks = ranksOfTalent(sgt, fromQt(slot(number).talent->text()))) {
        ranks_->setRanks(*ranks);
        ranks_->tieTo(number);
    }
    showInFront(ranks_);
}

void TForm17::StoreRanks(const std::string& talentId, const std::array<std::string, 5>& ranks) {
    storeRanks(sgt, talentId, ranks);
}

void TForm17::MergeIntoTable(const TextList& list, int keyCell) {
    const FieldDefinitionTable& definitions = host_.definitions();
    // keyCell is the cell mergeIntoTable matches rows by: kTabNameCell for tabs, kTalentIdCell for
    // talents.
    host_.changeTable([&](TableGrid& table) { mergeIntoTable(list, keyCell, table, definitions); });
}

void TForm17::DeleteRowsById(const std::string& id) {
    host_.changeTable([&](TableGrid& table) { deleteRowsById(table, id); });
}

void TForm17::SpeedButton30Click() {
    // The talents to save are gathered before either file is touched.
    const TextList talents = placedTalents(sgt);
    // Both tables must take their lists before either file is written.
    checkTalentSave(TalentTabPath, sg, TalentPath, talents, host_.decimalSeparator());
    writeInTurn(
        TalentTabPath,
        [&] {
            // openTableToWrite throws on a file not read whole, so that file is neither merged nor
            // saved.
            openTableToWrite(TalentTabPath);
            MergeIntoTable(sg, kTabNameCell);
            host_.saveTable();
        },
        [&] {
            openTableToWrite(TalentPath);
            MergeIntoTable(talents, kTalentIdCell);
            host_.saveTable();
        });
}

void TForm17::SpeedButton31Click() {
    // The tab ID is copied as text before anything changes, since TabControl1Change at the end
    // rebuilds the lists.
    const std::string tabId = sg.cell(kTabIdCell, selectedTab());
    writeInTurn(
        TalentTabPath,
        [&] {
            openTableToWrite(TalentTabPath);
            DeleteRowsById(tabId);
            host_.saveTable();
        },
        [&] {
            openTableToWrite(TalentPath);
            // Deletes, in one change, the rows for every talent ID loaded for this tab.
            host_.changeTable([&](TableGrid& table) {
                for (int row = 0; row < sgt.rowCount(); ++row)
                    deleteRowsById(table, sgt.cell(kTalentIdCell, row));
            });
            host_.saveTable();
        });
    // Reloads the view without asking for files.
    TabControl1Change();
}

void TForm17::SpeedButton32Click() {
    // That dialog changes the talent file on its own and reloads this window when it is done.
    showInFront(deleteTalent_);
}

}  // namespace rokkel
