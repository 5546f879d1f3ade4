#pragma once

#include <QTableWidget>
#include <optional>
#include <string>

#include "app/guifixture.h"
#include "fields/fieldsettingswindow.h"
#include "fields/newtabledialog.h"
#include "fields/presetwindow.h"

namespace rokkel::test {

// The windows with a table opened from the File menu, and short ways to the field definition windows.
struct FieldsFixture : GuiFixture {
    // Writes name (and its definition file when given) into the test folder and opens it.
    std::string open(const std::string& name, const std::string& dbc, std::optional<std::string> ini = {}) {
        if (ini) dir.write(name.substr(0, name.find('.')) + ".ini", *ini);
        const std::string path = dir.write(name, dbc).string();
        dialogs.answerFile(path);
        form().MenuItemOpenDbc->trigger();
        return path;
    }

    TFormFieldSettings& fields() { return app->formFieldSettings(); }
    TPresetForm& presets() { return app->presetForm(); }
    TFormCreateNewDialog& newTable() { return app->formCreateNewDialog(); }

    // A cell of the field settings window, rows counted as the window does: 1 for the first field.
    std::string field(int row, int column) {
        const QTableWidgetItem* item = fields().sg->item(row - 1, column);
        return item ? item->text().toStdString() : std::string();
    }
    void setField(int row, int column, const std::string& text) {
        fields().sg->item(row - 1, column)->setText(QString::fromStdString(text));
    }
};

}  // namespace rokkel::test
