#pragma once

#include <optional>
#include <string>
#include <vector>
#include <utility>

namespace rokkel {

// What a file dialog shows. The filter is written as pairs "description|patterns|description|patterns".
struct FileDialogSpec {
    FileDialogSpec(std::string title = {}, std::string filter = {}, std::string defaultExtension = {},
                   std::string fileName = {}, bool overwritePrompt = false, std::string folder = {})
        : title(std::move(title)),
          filter(std::move(filter)),
          defaultExtension(std::move(defaultExtension)),
          fileName(std::move(fileName)),
          overwritePrompt(overwritePrompt),
          folder(std::move(folder)) {}

    std::string title;
    std::string filter;
    std::string defaultExtension;  // added when the user types a name without one
    std::string fileName;          // preset name
    bool overwritePrompt = false;  // save dialogs: ask before replacing an existing file
    std::string folder;            // where the dialog starts; empty for its own choice
};

// The answers to "Save changes to X.dbc?".
enum class SaveChoice { Save, Discard, Cancel };

// Every dialog and message box goes through this, so that tests can answer them from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The chosen path, or nothing on Cancel.
    virtual std::optional<std::string> openFile(const FileDialogSpec& spec) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogSpec& spec) = 0;
    // A plain message: the application title as caption, no icon, an OK button.
    virtual void showMessage(const std::string& text) = 0;
    // The error handler's box: stop icon, application title, the error's text.
    virtual void showError(const std::string& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool askYesNo(const std::string& text) = 0;
    // A folder chosen by the user, or nothing on Cancel.
    virtual std::optional<std::string> chooseFolder(const std::string& title) = 0;
    // One of items chosen from a list (its position), or nothing on Cancel.
    virtual std::optional<int> chooseItem(const std::string& title, const std::string& prompt,
                                          const std::vector<std::string>& items) = 0;
    // A question with Save, Discard and Cancel, about unsaved changes.
    virtual SaveChoice askSaveChanges(const std::string& text) = 0;
    // A warning with "Save anyway" and Cancel; true for Save anyway.
    virtual bool askSaveAnyway(const std::string& text) = 0;
    // A line of text asked for with a label; nothing on Cancel.
    virtual std::optional<std::string> askText(const std::string& title, const std::string& label) = 0;
};

// Adds the default extension to a chosen name that has none.
std::string withDefaultExtension(const std::string& path, const std::string& defaultExtension);

}  // namespace rokkel
