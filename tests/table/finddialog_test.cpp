/*
 * Checks the table grid's find and replace dialogs against a fake window and scripted message
 * boxes, then once against a real table view. FakeHost stands between the dialogs and a TableGrid.
 * The dialogs ask it for the grid and the current cell, tell it which cell to make current, ask
 * where that cell is on screen, and report which grid rows they changed; it records the cells and
 * rows so tests can compare them. Each fixture test starts from the same spell grid with no
 * current cell. Most tests set host.current, fill the dialog's text fields and press its buttons,
 * then read the host's records, the grid's texts and what ScriptedDialogs showed. Answers to
 * questions are queued on ScriptedDialogs before the press that asks them.
 */
#include "table/finddialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scripteddialogs.h"
#include "table/tablegrid.h"
#include "table/tablegridmodel.h"
#include "table/tablegridview.h"

namespace rokkel {

// Lets gtest print a CellPos in failure messages as (column,row); it sits in the type's own
// namespace so argument-dependent lookup finds it.
void PrintTo(const CellPos& cell, std::ostream* os) {
    *os << "(" << cell.column << "," << cell.row << ")";
}

namespace test {
namespace {

// The window around the grid, as the dialogs see it. Like the real view it cannot make a caption current:
// it selects the caption's column in the row it is on.
class FakeHost final : public GridHost {
public:
    explicit FakeHost(TableGrid* grid) : grid_(grid) {}

    TableGrid* grid() override { return grid_; }
    std::optional<CellPos> currentCell() override { return current; }
    void setCurrentCell(CellPos cell) override {
        shownCells.push_back(cell);
        // Row 0 holds captions, so a cell there keeps its column but takes the current row, or row
        // 1 when nothing is current: (2,0) with no current cell becomes (2,1). shownCells still
        // gets the cell that was asked for.
        current = cell.row >= 1 ? cell : CellPos{cell.column, current ? current->row : 1};
    }
    QRect cellRectOnScreen(CellPos cell) override {
        // A fixed layout of 64 by 17 pixel cells starting at (200,150), so (2,3) lies at
        // (328,201); tests use it to check where the find dialog moves.
        return QRect(200 + 64 * cell.column, 150 + 17 * cell.row, 64, 17);
    }
    // Each call adds one reported row, in call order.
    void cellsChanged(int gridRow) override { changedRows.push_back(gridRow); }

    // Tests set this directly to choose where a search starts; empty means no cell is current.
    std::optional<CellPos> current;
    std::vector<CellPos> shownCells;
    std::vector<int> changedRows;

private:
    TableGrid* grid_;
};

// Names in column 1, notes in column 2; "fire" in (1,1), (2,2) and (1,3), going down the columns.
TableGrid spellGrid() {
    // Three columns and five grid rows; row 0 is the caption row, so data starts at row 1, and the
    // only cells holding "fire" in any case are the three named above.
    TableGrid grid(3, 5);
    const char* texts[5][3] = {
        {"Index", "Name", "Note"}, {"1", "Fireball", "hot"}, {"2", "Frostbolt", "no fire"},
        {"3", "Fire Ward", "ice"}, {"4", "Arcane", ""},
    };
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) grid.setText(c, r, texts[r][c]);
    return grid;
}

// Gathers the text of each child widget of the given type, in the order findChildren returns them;
// group boxes give their title instead of a text.
template <typename Widget>
std::vector<std::string> texts(const QWidget& parent) {
    std::vector<std::string> out;
    for (const Widget* widget : parent.findChildren<Widget*>()) {
        if constexpr (std::is_same_v<Widget, QGroupBox>)
            out.push_back(widget->title().toStdString());
        else
            out.push_back(widget->text().toStdString());
    }
    return out;
}

// One list per widget type, each in the dialog's child order.
struct DialogTexts {
    std::string title;
    std::vector<std::string> labels, groups, radios, boxes, buttons;
};

// The brace order follows DialogTexts' fields, so each list lines up with its widget type.
DialogTexts textsOf(const QDialog& dialog) {
    return {dialog.windowTitle().toStdString(), texts<QLabel>(dialog),    texts<QGroupBox>(dialog),
            texts<QRadioButton>(dialog),        texts<QCheckBox>(dialog), texts<QPushButton>(dialog)};
}

// The direction radios come first in both dialogs; the tests append each dialog's scope radios
// after them.
const std::vector<std::string> kDirections = {"Forward (top to bottom)", "Forward (left to right)",
                                              "Backward (bottom to top)", "Backward (right to left)"};

// The spell grid in a window with no cell current yet, and the message boxes the dialogs show.
class SpellGridWindow : public ::testing::Test {
protected:
    TableGrid grid = spellGrid();
    FakeHost host{&grid};
    ScriptedDialogs dialogs;
};

// The three fixtures share one setup and differ only in the names their tests are grouped under.
class FindDialogs : public SpellGridWindow {};
class FindDialog : public SpellGridWindow {};
class ReplaceDialog : public SpellGridWindow {};

TEST_F(FindDialogs, ShowTheirCaptions) {
    GridFindDialog find(host, dialogs);
    GridReplaceDialog replace(host, dialogs);

    // The find dialog lists the row scope before the column scope; the replace dialog below lists
    // them the other way round.
    auto radios = kDirections;
    radios.insert(radios.end(), {"All cells", "Current row only", "Current column only"});
    const DialogTexts findTexts = textsOf(find);
    EXPECT_EQ(findTexts.title, "Find text");
    EXPECT_EQ(findTexts.labels, (std::vector<std::string>{"Text to find"}));
    EXPECT_EQ(findTexts.groups, (std::vector<std::string>{"Direction", "Scope"}));
    EXPECT_EQ(findTexts.radios, radios);
    EXPECT_EQ(findTexts.boxes, (std::vector<std::string>{"&Case sensitive", "&Whole words only",
                                                         "&Match from first char", "&Ignore HTML tags",
                                                         "&Find in fixed cells", "Match with &wildcards"}));
    EXPECT_EQ(findTexts.buttons, (std::vector<std::string>{"Ok", "Cancel"}));
    EXPECT_FALSE(find.isModal());

    radios = kDirections;
    radios.insert(radios.end(), {"All cells", "Current column only", "Current row only"});
    const DialogTexts replaceTexts = textsOf(replace);
    EXPECT_EQ(replaceTexts.title, "Replace text");
    EXPECT_EQ(replaceTexts.labels, (std::vector<std::string>{"Text to find", "Text to replace"}));
    EXPECT_EQ(replaceTexts.groups, (std::vector<std::string>{"Direction", "Scope"}));
    EXPECT_EQ(replaceTexts.radios, radios);
    EXPECT_EQ(replaceTexts.boxes,
              (std::vector<std::string>{"&Case sensitive", "&Whole words only", "&Match from first char",
                                        "&Ignore HTML tags", "&Find in fixed cells", "&Prompt on replace"}));
    EXPECT_EQ(replaceTexts.buttons, (std::vector<std::string>{"Ok", "Cancel", "Replace all"}));
    EXPECT_FALSE(replace.isModal());

    // Cancel hides a shown non-modal dialog.
    replace.show();
    replace.cancelButton()->click();
    EXPECT_FALSE(replace.isVisible());
}

TEST_F(FindDialogs, ControlsMakeTheOptions) {
    GridFindDialog find(host, dialogs);
    // A new dialog searches downward over all cells until its radios are clicked.
    EXPECT_EQ(find.options().direction, SearchDirection::TopToBottom);
    EXPECT_EQ(find.options().scope, SearchScope::AllCells);

    find.directionButton(SearchDirection::RightToLeft)->click();
    find.scopeButton(SearchScope::CurrentColumn)->click();
    find.caseSensitiveBox()->click();
    find.fixedCellsBox()->click();
    find.wildcardsBox()->click();
    const SearchOptions options = find.options();
    EXPECT_EQ(options.direction, SearchDirection::RightToLeft);
    EXPECT_EQ(options.scope, SearchScope::CurrentColumn);
    EXPECT_TRUE(options.caseSensitive);
    EXPECT_FALSE(options.wholeWords);
    EXPECT_FALSE(options.matchFromFirstChar);
    EXPECT_TRUE(options.findInFixedCells);
    EXPECT_TRUE(options.wildcards);
}

TEST_F(FindDialog, OkWalksTheMatchesThenSaysNoMoreAndStartsAgain) {
    host.current = CellPos{0, 1};
    GridFindDialog find(host, dialogs);
    find.textToFind()->setText("fire");

    // From (0,1), going down each column in turn: column 0 has no match, column 1 gives rows 1 and
    // 3, then column 2 gives row 2.
    for (int k = 0; k < 3; ++k) find.okButton()->click();
    EXPECT_EQ(host.shownCells, (std::vector<CellPos>{{1, 1}, {1, 3}, {2, 2}}));
    EXPECT_TRUE(dialogs.messages().empty());

    // The fourth click finds nothing after (2,2); it says so once and leaves the current cell
    // alone.
    find.okButton()->click();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"No more occurences of text fire"}));
    EXPECT_EQ(host.current, (CellPos{2, 2}));

    // After that message the next click starts again from the top instead of from the current
    // cell, reaching (1,1) with no new message.
    find.okButton()->click();
    EXPECT_EQ(host.current, (CellPos{1, 1}));
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(FindDialog, SaysNoMoreWhenTheMatchesLieBeforeTheCurrentCell) {
    // (2,3) lies after every match in column order, so even the first click finds nothing and no
    // cell is shown.
    host.current = CellPos{2, 3};
    GridFindDialog find(host, dialogs);
    find.textToFind()->setText("fire");
    find.okButton()->click();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"No more occurences of text fire"}));
    EXPECT_TRUE(host.shownCells.empty());
}

TEST_F(FindDialog, SaysCouldNotFindWhenTheTextIsNowhereInScope) {
    host.current = CellPos{2, 4};
    GridFindDialog find(host, dialogs);
    find.textToFind()->setText("fire");
    // Row 4 holds "4", "Arcane" and an empty note, so the scope has no match; each click repeats
    // the not-found message and the current cell stays put.
    find.scopeButton(SearchScope::CurrentRow)->click();
    find.okButton()->click();
    find.okButton()->click();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Could not find textfire", "Could not find textfire"}));
    EXPECT_EQ(host.current, (CellPos{2, 4}));
}

TEST_F(FindDialog, GoesOnFromACaptionTheViewCannotSelect) {
    grid.setText(2, 0, "Fire note");
    // No current cell: the search starts at the top.
    GridFindDialog find(host, dialogs);
    find.textToFind()->setText("fire");
    find.fixedCellsBox()->click();
    find.directionButton(SearchDirection::LeftToRight)->click();
    // Left to right walks row by row. The caption (2,0) is shown first, and the host turns it into
    // (2,1); the next click still goes on from (2,0) and reaches (1,1), where going on from (2,1)
    // would have reached (2,2) first and skipped (1,1).
    for (int k = 0; k < 3; ++k) find.okButton()->click();
    EXPECT_EQ(host.shownCells, (std::vector<CellPos>{{2, 0}, {1, 1}, {2, 2}}));
}

TEST_F(FindDialog, MovesBesideTheFoundCell) {
    host.current = CellPos{0, 1};
    GridFindDialog find(host, dialogs);
    find.show();
    find.move(0, 0);
    find.textToFind()->setText("ice");
    find.okButton()->click();
    // Column 2 is the first column holding "ice", in row 3, so the search from (0,1) lands there.
    ASSERT_EQ(host.current, (CellPos{2, 3}));
    const QRect cell = host.cellRectOnScreen({2, 3});
    const QRect placed = find.frameGeometry();
    EXPECT_FALSE(placed.intersects(cell));
    // The dialog has moved from where it was put and now stands clear of the cell's 64 by 17
    // rectangle at (328,201).
    EXPECT_NE(placed.topLeft(), QPoint(0, 0));
    // Next to it: touching the cell's row or column band, not somewhere far away.
    EXPECT_TRUE(placed.top() <= cell.bottom() + 16 || placed.left() <= cell.right() + 16);
}

TEST_F(FindDialog, DoesNothingWithoutATable) {
    // A host whose grid is null: pressing Ok shows no message and makes no cell current.
    FakeHost noTable(nullptr);
    GridFindDialog find(noTable, dialogs);
    find.textToFind()->setText("fire");
    find.okButton()->click();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(noTable.shownCells.empty());
}

TEST_F(ReplaceDialog, OkReplacesInTheNextMatchingCellAndStaysWhereItIs) {
    host.current = CellPos{0, 1};
    GridReplaceDialog replace(host, dialogs);
    replace.show();
    replace.move(10, 20);
    const QPoint before = replace.pos();
    replace.textToFind()->setText("fire");
    replace.textToReplace()->setText("Ice");
    replace.okButton()->click();
    // Each click replaces in the next matching cell after the current one. "Fire" matches "fire"
    // without Case sensitive, and only the matched part is replaced, so "Fireball" becomes
    // "Iceball"; (2,2) is not reached within two clicks.
    replace.okButton()->click();
    EXPECT_EQ(grid.text(1, 1), "Iceball");
    EXPECT_EQ(grid.text(1, 3), "Ice Ward");
    EXPECT_EQ(grid.text(2, 2), "no fire");
    EXPECT_EQ(host.changedRows, (std::vector<int>{1, 3}));
    // Unlike the find dialog, Ok here leaves the dialog where it was put.
    EXPECT_EQ(replace.pos(), before);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ReplaceDialog, PromptOnReplaceAsksFirst) {
    host.current = CellPos{0, 1};
    // Answers are used in queue order: the first question gets no, the second yes.
    dialogs.answerQuestion(false);
    dialogs.answerQuestion(true);
    GridReplaceDialog replace(host, dialogs);
    replace.textToFind()->setText("fire");
    replace.textToReplace()->setText("ice");
    replace.promptBox()->click();
    replace.okButton()->click();
    replace.okButton()->click();
    // The refused cell (1,1) keeps its text and is not reported as changed; the second click moves
    // on to (1,3) instead of asking about (1,1) again.
    EXPECT_EQ(grid.text(1, 1), "Fireball");
    EXPECT_EQ(grid.text(1, 3), "ice Ward");
    EXPECT_EQ(host.changedRows, (std::vector<int>{3}));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].kind, "question");
    EXPECT_EQ(dialogs.shown()[0].text, "Replace this occurence ?");
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(ReplaceDialog, OkPastTheLastMatchSaysNoMore) {
    host.current = CellPos{2, 2};
    GridReplaceDialog replace(host, dialogs);
    replace.textToFind()->setText("fire");
    replace.textToReplace()->setText("ice");
    // (2,2) is itself the last match in column order, and the search starts after the current
    // cell, so nothing is left to find.
    replace.okButton()->click();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"No more occurences of text fire"}));
    // The click after that message starts again from the top and replaces in (1,1) with the text
    // as typed.
    replace.okButton()->click();
    EXPECT_EQ(grid.text(1, 1), "iceball");
}

TEST_F(ReplaceDialog, ReplaceAllReplacesEveryMatchInScope) {
    host.current = CellPos{2, 4};
    GridReplaceDialog replace(host, dialogs);
    replace.textToFind()->setText("FIRE");
    replace.textToReplace()->setText("ice");
    // Replace all covers the whole scope even though the current cell (2,4) lies after every
    // match; "FIRE" still matches all three cells since case is not checked.
    replace.replaceAllButton()->click();
    EXPECT_EQ(grid.text(1, 1), "iceball");
    EXPECT_EQ(grid.text(2, 2), "no ice");
    EXPECT_EQ(grid.text(1, 3), "ice Ward");
    // Each changed row is reported once, here in the order 1, 2, 3.
    EXPECT_EQ(host.changedRows, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(dialogs.shown().empty());

    // With every match already replaced, a second Replace all finds nothing and says so.
    replace.replaceAllButton()->click();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Could not find textFIRE"}));
}

TEST_F(ReplaceDialog, ReplaceAllWithPromptShowsAndAsksEachCell) {
    host.current = CellPos{1, 1};
    // One answer for each of the three matches, used in the order they are visited.
    for (bool answer : {true, false, true}) dialogs.answerQuestion(answer);
    GridReplaceDialog replace(host, dialogs);
    replace.textToFind()->setText("fire");
    replace.textToReplace()->setText("ice");
    replace.promptBox()->click();
    replace.replaceAllButton()->click();
    // With Prompt on replace, each match is made current before its question, in the same column
    // order Ok uses; the no for (1,3) leaves "Fire Ward" as it was.
    EXPECT_EQ(host.shownCells, (std::vector<CellPos>{{1, 1}, {1, 3}, {2, 2}}));
    EXPECT_EQ(grid.text(1, 1), "iceball");
    EXPECT_EQ(grid.text(1, 3), "Fire Ward");
    EXPECT_EQ(grid.text(2, 2), "no ice");
    EXPECT_EQ(dialogs.shown().size(), 3u);
    EXPECT_TRUE(dialogs.errors().empty());
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// The host the main window uses, over a real view of the table.
TEST(TableViewGridHost, FindsAndReplacesInTheView) {
    TableGrid grid = spellGrid();
    TableGridModel model(grid);
    TableGridView view;
    view.setGridModel(&model);
    view.resize(400, 200);
    view.show();
    // The host is given the view through this callback; the last test shows that when it returns
    // null the host has no grid and no current cell.
    TableViewGridHost host([&] { return &view; });
    ScriptedDialogs dialogs;

    GridFindDialog find(host, dialogs);
    find.textToFind()->setText("frost");
    find.okButton()->click();
    // Grid cell (1,2) is "Frostbolt", and the view reports the same grid column and row.
    EXPECT_EQ(view.currentGridColumn(), 1);
    EXPECT_EQ(view.currentGridRow(), 2);
    EXPECT_EQ(host.currentCell(), (CellPos{1, 2}));
    const QRect cell = host.cellRectOnScreen({1, 2});
    EXPECT_FALSE(cell.isEmpty());
    EXPECT_FALSE(find.frameGeometry().intersects(cell));

    // A caption: its column becomes current in the row the view is on.
    find.textToFind()->setText("note");
    find.fixedCellsBox()->click();
    find.okButton()->click();
    // The caption "Note" at (2,0) is found after column 1 runs out; the view then selects column 2
    // in the row it is on, row 2.
    EXPECT_EQ(host.currentCell(), (CellPos{2, 2}));

    GridReplaceDialog replace(host, dialogs);
    replace.textToFind()->setText("Arcane");
    replace.textToReplace()->setText("Shadow");
    replace.replaceAllButton()->click();
    // "Arcane" sits in grid row 4, which the model addresses as row 3; replace all swapped the
    // whole cell text for "Shadow".
    EXPECT_EQ(model.data(model.index(3, 1), Qt::DisplayRole).toString(), "Shadow");
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(TableViewGridHost, WithoutAViewThereIsNoTable) {
    TableViewGridHost host([] { return static_cast<TableGridView*>(nullptr); });
    EXPECT_EQ(host.grid(), nullptr);
    EXPECT_FALSE(host.currentCell());
}

}  // namespace
}  // namespace test
}  // namespace rokkel
