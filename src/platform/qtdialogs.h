#pragma once

#include <QString>

#include "platform/dialogs.h"

class QWidget;

namespace rokkel {

// The real dialogs and message boxes.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    std::optional<std::string> openFile(const FileDialogSpec& spec) override;
    std::optional<std::string> saveFile(const FileDialogSpec& spec) override;
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    bool askYesNo(const std::string& text) override;

private:
    std::optional<std::string> runFileDialog(const FileDialogSpec& spec, bool save);
    QWidget* parent_;
};

// "desc|*.a;*.b|all|*.*" in the form the Qt file dialog takes: "desc (*.a *.b);;all (*)".
QString qtFileFilter(const std::string& filter);

}  // namespace rokkel
