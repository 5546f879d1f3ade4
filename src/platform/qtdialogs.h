#pragma once

#include <QString>

#include "platform/dialogs.h"

class QWidget;

namespace rokkel {

// The real dialogs and message boxes. Headless, messages go to the error output and dialogs are
// cancelled, so that nothing waits for a click that cannot come.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    std::optional<std::string> openFile(const FileDialogSpec& spec) override;
    std::optional<std::string> saveFile(const FileDialogSpec& spec) override;
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    std::optional<std::string> chooseFolder(const std::string& title) override;
    std::optional<int> chooseItem(const std::string& title, const std::string& prompt,
                                  const std::vector<std::string>& items) override;
    SaveChoice askSaveChanges(const std::string& text) override;
    bool askSaveAnyway(const std::string& text) override;
    std::optional<std::string> askText(const std::string& title, const std::string& label) override;

private:
    std::optional<std::string> runFileDialog(const FileDialogSpec& spec, bool save);
    QWidget* parent_;
};

// True where no window can be seen (the offscreen platform): nobody could answer a dialog there.
bool runningHeadless();

// "desc|*.a;*.b|all|*.*" in the form the Qt file dialog takes: "desc (*.a *.b);;all (*)".
QString qtFileFilter(const std::string& filter);

}  // namespace rokkel
