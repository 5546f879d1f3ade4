/*
 * Puts the program's dialog requests on Qt's modal dialogs and message boxes, each parented to the
 * widget given. Every method first asks runningHeadless: on the offscreen or minimal platform no
 * dialog opens, messages go to standard error after the application title, and each question
 * returns a fixed answer (cancel, no, discard, or save anyway). The open and save dialogs share
 * runFileDialog, which turns the pipe-separated filter into Qt's form and hands the chosen file
 * back as bytes through pathFromQt.
 */
#include "platform/qtdialogs.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <cstdio>

#include "app/appinfo.h"
#include "platform/qttext.h"

namespace rokkel {

QString qtFileFilter(const std::string& filter) {
    const QStringList parts = toQt(filter).split('|');
    QStringList entries;
    // Parts alternate between a description and its pattern list, so they are read in pairs and a
    // trailing description without patterns is dropped; "Data|*.dbc; *.x|All|*.*" gives "Data
    // (*.dbc *.x);;All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            // The Windows all-files pattern becomes Qt's plain *.
            if (p == "*.*") p = "*";
        }
        entries << parts[i].trimmed() + " (" + patterns.join(' ') + ")";
    }
    return entries.join(";;");
}

bool runningHeadless() {
    const QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

std::optional<std::string> QtDialogs::runFileDialog(const FileDialogSpec& spec, bool save) {
    if (runningHeadless()) return std::nullopt;
    QFileDialog dialog(parent_, toQt(spec.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(qtFileFilter(spec.filter));
    QString suffix = toQt(spec.defaultExtension);
    // Only the part after the last dot is kept, so ".dbc" and "*.dbc" both give the suffix "dbc";
    // an empty result or "*" sets no default suffix.
    if (suffix.contains('.')) suffix = suffix.section('.', -1);
    if (!suffix.isEmpty() && suffix != "*") dialog.setDefaultSuffix(suffix);
    // The save dialog asks before overwriting unless the spec turns that prompt off.
    if (save) dialog.setOption(QFileDialog::DontConfirmOverwrite, !spec.overwritePrompt);
    if (!spec.folder.empty()) dialog.setDirectory(pathToQt(spec.folder));
    if (!spec.fileName.empty()) dialog.selectFile(pathToQt(spec.fileName));
    // A cancelled dialog, or one accepted with no file selected, yields nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return pathFromQt(dialog.selectedFiles().front());
}

std::optional<std::string> QtDialogs::openFile(const FileDialogSpec& spec) {
    return runFileDialog(spec, false);
}
std::optional<std::string> QtDialogs::saveFile(const FileDialogSpec& spec) {
    return runFileDialog(spec, true);
}

void QtDialogs::showMessage(const std::string& text) {
    // The text is printed as "<title>: <text>" so it is not lost when no box can be shown.
    if (runningHeadless()) return (void)std::fprintf(stderr, "%s: %s\n", kApplicationTitle, text.c_str());
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, toQt(text), QMessageBox::Ok, parent_);
    box.exec();
}

void QtDialogs::showError(const std::string& text) {
    if (runningHeadless()) return (void)std::fprintf(stderr, "%s: %s\n", kApplicationTitle, text.c_str());
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, toQt(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtDialogs::askYesNo(const std::string& text) {
    if (runningHeadless()) return false;
    QMessageBox box(QMessageBox::Question, kApplicationTitle, toQt(text), QMessageBox::Yes | QMessageBox::No,
                    parent_);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtDialogs::chooseFolder(const std::string& title) {
    if (runningHeadless()) return std::nullopt;
    const QString folder = QFileDialog::getExistingDirectory(parent_, toQt(title));
    if (folder.isEmpty()) return std::nullopt;
    return pathFromQt(folder);
}

std::optional<int> QtDialogs::chooseItem(const std::string& title, const std::string& prompt,
                                         const std::vector<std::string>& items) {
    if (runningHeadless() || items.empty()) return std::nullopt;
    QInputDialog dialog(parent_);
    dialog.setWindowTitle(toQt(title));
    dialog.setLabelText(toQt(prompt));
    QStringList texts;
    for (const std::string& item : items) texts << toQt(item);
    dialog.setComboBoxItems(texts);
    dialog.setComboBoxEditable(false);
    dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The answer is found by looking up the chosen text, so with duplicate item texts the index of
    // the first one is returned.
    const auto chosen = texts.indexOf(dialog.textValue());
    if (chosen < 0) return std::nullopt;
    return static_cast<int>(chosen);
}

SaveChoice QtDialogs::askSaveChanges(const std::string& text) {
    // Nobody could answer: the changes go as they would have without the question.
    if (runningHeadless()) return SaveChoice::Discard;
    QMessageBox box(QMessageBox::Warning, kApplicationTitle, toQt(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
    // Cancel is both the Enter and the Escape answer, so a stray key keeps the changes open; any
    // result other than Save or Discard falls to Cancel in the switch below.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            return SaveChoice::Save;
        case QMessageBox::Discard:
            return SaveChoice::Discard;
        default:
            return SaveChoice::Cancel;
    }
}

bool QtDialogs::askSaveAnyway(const std::string& text) {
    // With no one to refuse, the save goes ahead.
    if (runningHeadless()) return true;
    QMessageBox box(QMessageBox::Warning, kApplicationTitle, toQt(text), QMessageBox::Cancel, parent_);
    QPushButton* save = box.addButton("Save anyway", QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // Only a click on the added button counts; Cancel, Escape or closing the box gives false.
    return box.clickedButton() == save;
}

std::optional<std::string> QtDialogs::askText(const std::string& title, const std::string& label) {
    if (runningHeadless()) return std::nullopt;
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, toQt(title), toQt(label), QLineEdit::Normal, {}, &ok);
    // ok stays false when the dialog is cancelled, while an accepted empty entry returns an empty
    // string.
    if (!ok) return std::nullopt;
    return fromQt(text);
}

}  // namespace rokkel
