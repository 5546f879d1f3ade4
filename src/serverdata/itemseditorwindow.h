#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace rokkel {

// The items editor: its buttons and grid have no behaviour yet.
class TForm9 final : public QWidget {
    Q_OBJECT
public:
    TForm9();

    QPushButton* Button1 = nullptr;  // Parse
    QPushButton* Button2 = nullptr;  // Save
    QTableWidget* StringGrid1 = nullptr;
};

}  // namespace rokkel
