/*
 * Answers each kind of dialog from its own queue of scripted answers, first in first out, and
 * records every dialog in shown_ before looking at the queue, so one that throws for want of an
 * answer still appears in the record. Messages and errors take no answer. messages() and errors()
 * filter that record by kind, and allAnswersUsed tells whether every queue has been emptied.
 */
#include "platform/scripteddialogs.h"

#include <stdexcept>

namespace rokkel {

std::optional<std::string> ScriptedDialogs::nextFile(const char* kind, const FileDialogSpec& spec) {
    shown_.push_back(Shown{kind, spec.title, spec});
    if (files_.empty()) throw std::logic_error(std::string("unscripted ") + kind + " dialog: " + spec.title);
    auto answer = std::move(files_.front());
    files_.pop_front();
    // A chosen path goes through withDefaultExtension with the dialog's default extension; a
    // cancel is returned unchanged.
    if (answer) *answer = withDefaultExtension(*answer, spec.defaultExtension);
    return answer;
}

std::optional<std::string> ScriptedDialogs::openFile(const FileDialogSpec& spec) {
    return nextFile("open", spec);
}
std::optional<std::string> ScriptedDialogs::saveFile(const FileDialogSpec& spec) {
    return nextFile("save", spec);
}

void ScriptedDialogs::showMessage(const std::string& text) {
    shown_.push_back(Shown{"message", text, {}});
}
void ScriptedDialogs::showError(const std::string& text) {
    shown_.push_back(Shown{"error", text, {}});
}

bool ScriptedDialogs::askYesNo(const std::string& text) {
    shown_.push_back(Shown{"question", text, {}});
    if (questions_.empty()) throw std::logic_error("unscripted question: " + text);
    bool yes = questions_.front();
    questions_.pop_front();
    return yes;
}

std::optional<std::string> ScriptedDialogs::chooseFolder(const std::string& title) {
    shown_.push_back(Shown{"folder", title, {}});
    if (folders_.empty()) throw std::logic_error("unscripted folder dialog: " + title);
    auto answer = std::move(folders_.front());
    folders_.pop_front();
    return answer;
}

std::optional<int> ScriptedDialogs::chooseItem(const std::string& title, const std::string& prompt,
                                               const std::vector<std::string>& items) {
    // text holds the prompt here, so the list's title is kept in the spec's title and its other
    // fields stay empty.
    shown_.push_back(Shown{"choice", prompt, FileDialogSpec{title, {}, {}, {}, false}});
    // The items are stored before the queue is checked, so lastItems() shows the list even when
    // the call throws.
    lastItems_ = items;
    if (choices_.empty()) throw std::logic_error("unscripted list: " + prompt);
    const auto answer = choices_.front();
    choices_.pop_front();
    // A cancel passes; a position must lie between 0 and items.size() - 1, so with three items a
    // scripted 3 throws.
    if (answer && (*answer < 0 || *answer >= static_cast<int>(items.size())))
        throw std::logic_error("scripted choice outside the list: " + prompt);
    return answer;
}

SaveChoice ScriptedDialogs::askSaveChanges(const std::string& text) {
    shown_.push_back(Shown{"save changes", text, {}});
    if (saveChoices_.empty()) throw std::logic_error("unscripted save changes question: " + text);
    const SaveChoice choice = saveChoices_.front();
    saveChoices_.pop_front();
    return choice;
}

bool ScriptedDialogs::askSaveAnyway(const std::string& text) {
    shown_.push_back(Shown{"save anyway", text, {}});
    if (saveAnyway_.empty()) throw std::logic_error("unscripted save anyway question: " + text);
    const bool save = saveAnyway_.front();
    saveAnyway_.pop_front();
    return save;
}

// Only the title is recorded; the label is ignored.
std::optional<std::string> ScriptedDialogs::askText(const std::string& title, const std::string&) {
    shown_.push_back(Shown{"text", title, {}});
    if (texts_.empty()) throw std::logic_error("unscripted text question: " + title);
    auto text = std::move(texts_.front());
    texts_.pop_front();
    return text;
}

std::vector<std::string> ScriptedDialogs::messages() const {
    std::vector<std::string> out;
    // Errors stay among the messages, in the order they were shown.
    for (const auto& s : shown_)
        if (s.kind == "message" || s.kind == "error") out.push_back(s.text);
    return out;
}

std::vector<std::string> ScriptedDialogs::errors() const {
    std::vector<std::string> out;
    for (const auto& s : shown_)
        if (s.kind == "error") out.push_back(s.text);
    return out;
}

}  // namespace rokkel
