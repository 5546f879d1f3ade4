#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace rokkel {

class Dialogs;
class Progress;
class RecordDataset;
struct NameListKind;

// A name list generator: "Generate" writes the ID and name of every record of the record set into its
// list file in the program's folder.
class NameListWindow : public QWidget {
    Q_OBJECT
public:
    NameListWindow(Dialogs& dialogs, RecordDataset& dataset, const NameListKind& kind);
    ~NameListWindow() override;

    // Where the list file goes: the program's folder unless set otherwise.
    void setProgramFolder(std::filesystem::path folder) { programFolder_ = std::move(folder); }
    const std::filesystem::path& programFolder() const { return programFolder_; }

    // Handlers.
    void Button1Click();  // Generate

    QLabel* Label6 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    Dialogs& dialogs_;
    RecordDataset& dataset_;
    const NameListKind& kind_;
    std::filesystem::path programFolder_;
    std::unique_ptr<Progress> progress_;
};

// "Item.dat" from "name{inv}".
class TItemDat final : public NameListWindow {
    Q_OBJECT
public:
    TItemDat(Dialogs& dialogs, RecordDataset& dataset);
};

// "Creature.dat" from "name".
class TCreaturesDat final : public NameListWindow {
    Q_OBJECT
public:
    TCreaturesDat(Dialogs& dialogs, RecordDataset& dataset);
};

// "GO.dat" from "name{0}".
class TGODat final : public NameListWindow {
    Q_OBJECT
public:
    TGODat(Dialogs& dialogs, RecordDataset& dataset);
};

}  // namespace rokkel
