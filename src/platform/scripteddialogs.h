#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace rokkel {

// Answers dialogs from a queue and records everything that was shown. An unexpected dialog fails loudly
// instead of blocking.
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        std::string kind;  // "open", "save", "message", "error", "question", "folder", "choice",
                           // "save changes", "save anyway", "text"
        std::string text;  // the message, or the dialog's title
        FileDialogSpec spec;
    };

    // Queue the answer to the next file dialog; nothing means Cancel.
    void answerFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
    void answerQuestion(bool yes) { questions_.push_back(yes); }
    // Queue the answer to the next folder dialog (nothing means Cancel) or list (the item's position).
    void answerFolder(std::optional<std::string> path) { folders_.push_back(std::move(path)); }
    void answerChoice(std::optional<int> item) { choices_.push_back(item); }
    void answerSaveChanges(SaveChoice choice) { saveChoices_.push_back(choice); }
    void answerSaveAnyway(bool save) { saveAnyway_.push_back(save); }
    void answerText(std::optional<std::string> text) { texts_.push_back(std::move(text)); }

    std::optional<std::string> openFile(const FileDialogSpec& spec) override;
    std::optional<std::string> saveFile(const FileDialogSpec& spec) override;
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    bool askYesNo(const std::string& text) override;
    std::optional<std::string> chooseFolder(const std::string& title) override;
    // Recorded as "choice" with the prompt; the items are kept in lastItems().
    std::optional<int> chooseItem(const std::string& title, const std::string& prompt,
                                  const std::vector<std::string>& items) override;
    const std::vector<std::string>& lastItems() const { return lastItems_; }
    SaveChoice askSaveChanges(const std::string& text) override;
    bool askSaveAnyway(const std::string& text) override;
    std::optional<std::string> askText(const std::string& title, const std::string& label) override;

    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<std::string> messages() const;  // plain messages and errors, in order
    std::vector<std::string> errors() const;
    void clear() { shown_.clear(); }
    bool allAnswersUsed() const {
        return files_.empty() && questions_.empty() && folders_.empty() && choices_.empty() &&
               saveChoices_.empty() && saveAnyway_.empty() && texts_.empty();
    }

private:
    std::optional<std::string> nextFile(const char* kind, const FileDialogSpec& spec);
    std::deque<std::optional<std::string>> files_;
    std::deque<bool> questions_;
    std::deque<std::optional<std::string>> folders_;
    std::deque<std::optional<int>> choices_;
    std::vector<std::string> lastItems_;
    std::deque<SaveChoice> saveChoices_;
    std::deque<bool> saveAnyway_;
    std::deque<std::optional<std::string>> texts_;
    std::vector<Shown> shown_;
};

}  // namespace rokkel
