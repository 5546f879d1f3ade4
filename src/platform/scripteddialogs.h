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
        std::string kind;  // "open", "save", "message", "error", "question"
        std::string text;  // the message, or the dialog's title
        FileDialogSpec spec;
    };

    // Queue the answer to the next file dialog; nothing means Cancel.
    void answerFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
    void answerQuestion(bool yes) { questions_.push_back(yes); }

    std::optional<std::string> openFile(const FileDialogSpec& spec) override;
    std::optional<std::string> saveFile(const FileDialogSpec& spec) override;
    void showMessage(const std::string& text) override;
    void showError(const std::string& text) override;
    bool askYesNo(const std::string& text) override;

    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<std::string> messages() const;  // plain messages and errors, in order
    std::vector<std::string> errors() const;
    void clear() { shown_.clear(); }
    bool allAnswersUsed() const { return files_.empty() && questions_.empty(); }

private:
    std::optional<std::string> nextFile(const char* kind, const FileDialogSpec& spec);
    std::deque<std::optional<std::string>> files_;
    std::deque<bool> questions_;
    std::vector<Shown> shown_;
};

}  // namespace rokkel
