#pragma once

#include <QAbstractSpinBox>

namespace rokkel {

// A number box of the editors: a text box with up and down arrows and no limits. Any text may be typed;
// it counts by the integer text rule, a text the rule rejects as 0, and the arrows step from that value.
class NumberBox final : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr, int step = 1);

    std::string boxText() const;
    void setBoxText(const std::string& text);
    int value() const;

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    int step_;
};

}  // namespace rokkel
