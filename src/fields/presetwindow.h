#pragma once

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace rokkel {

class Application;

// The preset window: writes one of the built-in definition files next to the table and reloads it.
class TPresetForm final : public QWidget {
    Q_OBJECT
public:
    explicit TPresetForm(Application& app);

    // The chosen item, -1 for none.
    int chosenItem() const;
    void choose(int item);

    // Handlers.
    void SpeedButton1Click();  // LOAD
    void SpeedButton2Click();  // CLOSE

    QGroupBox* RadioGroup1 = nullptr;
    QButtonGroup* items = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;

private:
    Application& app_;
};

}  // namespace rokkel
