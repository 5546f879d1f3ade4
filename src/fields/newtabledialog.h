#pragma once

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rokkel {

class Application;

// The new table dialog: an empty table of a given field count, or one with the fields of a definition file.
class TFormCreateNewDialog final : public QWidget {
    Q_OBJECT
public:
    explicit TFormCreateNewDialog(Application& app);

    // Handlers.
    void Button1Click();  // Ok
    void Button2Click();  // Cancel
    void ButtonBrowseIniClick();

    QGroupBox* RadioGroupFields = nullptr;
    QRadioButton* RadioEmpty = nullptr;      // "empty (enter field count)"
    QRadioButton* RadioImportIni = nullptr;  // "import field defs from *.ini"
    QLineEdit* MaskEditFCount = nullptr;
    QLineEdit* EditIniFName = nullptr;
    QPushButton* ButtonBrowseIni = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onClick(QPushButton* button, void (TFormCreateNewDialog::*handler)());

    Application& app_;
};

}  // namespace rokkel
