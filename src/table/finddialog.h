#pragma once

#include <QDialog>
#include <QRect>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "table/gridsearch.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace rokkel {

class Dialogs;
class TableGrid;
class TableGridView;

// What the find and replace dialogs need of the window that shows the table. The dialogs ask for the grid
// at every button press, so a table loaded while they are open is the one they search.
class GridHost {
public:
    virtual ~GridHost() = default;
    // The open table; nullptr while there is none, and the dialogs then do nothing.
    virtual TableGrid* grid() = 0;
    // The view's current cell (grid column and row), nothing when it has none.
    virtual std::optional<CellPos> currentCell() = 0;
    // Makes the cell current and scrolls it into sight. Row 0, a caption, comes only from a search in the
    // fixed cells; the view cannot make it current and shows it as best it can.
    virtual void setCurrentCell(CellPos cell) = 0;
    // Where the cell lies on the screen, in global coordinates; an empty rectangle when it is not shown.
    virtual QRect cellRectOnScreen(CellPos cell) = 0;
    // The program changed texts of this grid row (0: the captions); the view repaints it.
    virtual void cellsChanged(int gridRow) = 0;
};

// The host over the main window's grid view. The view is fetched anew each time because every load
// replaces it; a null view means no table.
class TableViewGridHost final : public GridHost {
public:
    explicit TableViewGridHost(std::function<TableGridView*()> view) : view_(std::move(view)) {}

    TableGrid* grid() override;
    std::optional<CellPos> currentCell() override;
    void setCurrentCell(CellPos cell) override;
    QRect cellRectOnScreen(CellPos cell) override;
    void cellsChanged(int gridRow) override;

private:
    std::function<TableGridView*()> view_;
};

// What the find and the replace dialog share: the text to find, the direction and scope groups, the
// options common to both, Ok and Cancel. Both are modeless: they stay open beside the grid and every Ok
// goes on from the cell found last (or from wherever the user has put the current cell since).
//
// "Ignore HTML tags" is offered with the other options, but cell texts are plain, so it changes nothing.
class GridSearchDialog : public QDialog {
    Q_OBJECT
public:
    // The program's own texts; the messages are followed by the text searched for.
    static constexpr const char* kNotFoundMessage = "Could not find text";
    static constexpr const char* kNoMoreMessage = "No more occurences of text ";

    QLineEdit* textToFind() const { return textToFind_; }
    QRadioButton* directionButton(SearchDirection direction) const;
    QRadioButton* scopeButton(SearchScope scope) const;
    QCheckBox* caseSensitiveBox() const { return caseSensitive_; }
    QCheckBox* wholeWordsBox() const { return wholeWords_; }
    QCheckBox* fromFirstCharBox() const { return fromFirstChar_; }
    QCheckBox* ignoreHtmlTagsBox() const { return ignoreHtmlTags_; }
    QCheckBox* fixedCellsBox() const { return fixedCells_; }
    QPushButton* okButton() const { return okButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

    // The settings of the controls.
    virtual SearchOptions options() const;

    // Shows the dialog (or brings it to the front) with the text to find selected.
    void popUp();
    // Forgets the cell found last, so that the next Ok starts from the view's current cell; for when the
    // table is replaced under an open dialog.
    void forgetLastFound();

    // Handlers.
    virtual void OkClick() = 0;
    void CancelClick();

protected:
    GridSearchDialog(GridHost& host, Dialogs& dialogs, const QString& title,
                     std::vector<SearchScope> scopeOrder, QWidget* parent);

    // Adds a labelled text box under the text to find.
    QLineEdit* addTextRow(const QString& label);
    // Adds a check box after the shared options.
    QCheckBox* addOption(const QString& caption);
    QPushButton* addButton(const QString& caption);

    // Looks for the next matching cell after the current one (from the start of the scope after the
    // "no more" message, or when the view has no current cell) and makes it current. When there is none,
    // says so: "No more occurences of text " when the text is somewhere in the scope but not after the
    // current cell, and "Could not find text" when it is nowhere.
    std::optional<CellPos> findNextCell();
    // The cell the search goes on from, whose row or column the narrow scopes search: the cell found last
    // while the view still stands where that find put it, else the view's current cell.
    std::optional<CellPos> startCell() const;

    GridHost& host_;
    Dialogs& dialogs_;

private:
    QLineEdit* textToFind_ = nullptr;
    QGridLayout* textRows_ = nullptr;
    QVBoxLayout* optionsColumn_ = nullptr;
    QVBoxLayout* buttonsColumn_ = nullptr;
    std::vector<std::pair<SearchDirection, QRadioButton*>> directionButtons_;
    std::vector<std::pair<SearchScope, QRadioButton*>> scopeButtons_;
    QCheckBox* caseSensitive_ = nullptr;
    QCheckBox* wholeWords_ = nullptr;
    QCheckBox* fromFirstChar_ = nullptr;
    QCheckBox* ignoreHtmlTags_ = nullptr;
    QCheckBox* fixedCells_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    bool restartFromBeginning_ = false;
    // The cell found last and what the view made current for it; while the view's current cell stays
    // that, the search goes on from the found cell (which differs for a caption the view cannot select).
    std::optional<CellPos> lastFound_;
    std::optional<CellPos> currentAfterFind_;
};

// The find dialog (AdvGridFindDialog1): Ok makes the next matching cell current and moves the dialog
// beside it, unless told to stay where it is.
class GridFindDialog final : public GridSearchDialog {
    Q_OBJECT
public:
    GridFindDialog(GridHost& host, Dialogs& dialogs, QWidget* parent = nullptr);

    QCheckBox* wildcardsBox() const { return wildcards_; }
    SearchOptions options() const override;
    void setPlacedBesideFound(bool on) { placedBesideFound_ = on; }

    void OkClick() override;

private:
    // Moves the dialog next to the cell, to its right, else to its left, else below or above it, so that
    // it does not cover the cell.
    void placeBeside(const QRect& cell);

    QCheckBox* wildcards_ = nullptr;
    bool placedBesideFound_ = true;
};

// The replace dialog (AdvGridReplaceDialog1): Ok finds the next matching cell and replaces in it, Replace
// all replaces in every matching cell of the scope; with "Prompt on replace" each cell is asked about
// first. Each replace, and each Replace all as a whole, is one undo step.
// The dialog stays where the user put it.
class GridReplaceDialog final : public GridSearchDialog {
    Q_OBJECT
public:
    static constexpr const char* kPromptQuestion = "Replace this occurence ?";

    GridReplaceDialog(GridHost& host, Dialogs& dialogs, QWidget* parent = nullptr);

    QLineEdit* textToReplace() const { return textToReplace_; }
    QCheckBox* promptBox() const { return prompt_; }
    QPushButton* replaceAllButton() const { return replaceAllButton_; }

    void OkClick() override;
    void ReplaceAllClick();

private:
    QLineEdit* textToReplace_ = nullptr;
    QCheckBox* prompt_ = nullptr;
    QPushButton* replaceAllButton_ = nullptr;
};

}  // namespace rokkel
