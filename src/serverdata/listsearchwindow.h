#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rokkel {

class Dialogs;

// A search over one of the creature editor's pick lists: "Find Next" selects the next entry, forward or
// backward from the selected one, whose value part holds the search text. The window stays open.
class ListSearchWindow : public QWidget {
    Q_OBJECT
public:
    ListSearchWindow(Dialogs& dialogs, QComboBox* list, const QString& caption);

    // Handlers.
    void Button1Click();  // Find Next

    QLineEdit* Edit1 = nullptr;
    QGroupBox* Direction = nullptr;
    QRadioButton* Forward = nullptr;
    QRadioButton* Backward = nullptr;
    QPushButton* Button1 = nullptr;

private:
    Dialogs& dialogs_;
    QComboBox* list_;
};

// The model search.
class TForm6 final : public ListSearchWindow {
    Q_OBJECT
public:
    TForm6(Dialogs& dialogs, QComboBox* modelList);

protected:
    void showEvent(QShowEvent* event) override;
};

// The faction search.
class TForm7 final : public ListSearchWindow {
    Q_OBJECT
public:
    TForm7(Dialogs& dialogs, QComboBox* factionList);
};

}  // namespace rokkel
