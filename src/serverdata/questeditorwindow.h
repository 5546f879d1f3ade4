#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace rokkel {

class Dialogs;
class NumberBox;
class RecordDataset;
struct QuestForm;

// The quest editor: "Apply" writes its controls into the current record of the record set, "LoadData"
// lists every record of the set in the two quest lists. It never reads the record into the controls.
class TForm8 final : public QWidget {
    Q_OBJECT
public:
    TForm8(Dialogs& dialogs, RecordDataset& dataset);

    QuestForm formValues() const;

    // Handlers.
    void Button1Click();  // Apply
    void LoadDataClick();

    QLineEdit* IDEdit = nullptr;
    QPushButton* LoadData = nullptr;
    QLineEdit* NameEdit = nullptr;
    QComboBox* ComboOpenedBy = nullptr;
    QComboBox* ComboOpenedByID = nullptr;  // invisible, parallel to ComboOpenedBy
    QComboBox* ComboNext = nullptr;
    QComboBox* ComboNextID = nullptr;  // invisible, parallel to ComboNext
    NumberBox* ReqLvlEdit = nullptr;
    NumberBox* QuestLvlEdit = nullptr;
    QPushButton* Button1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QPlainTextEdit* Desc = nullptr;
    QTextEdit* DescDetails = nullptr;
    QPlainTextEdit* DescInComplete = nullptr;
    QPlainTextEdit* DescPre = nullptr;
    QPlainTextEdit* DescCompletion = nullptr;

private:
    Dialogs& dialogs_;
    RecordDataset& dataset_;
};

}  // namespace rokkel
