#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "talents/textlist.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QTabBar;
class QToolButton;

namespace rokkel {

class Dialogs;
class TalentTableHost;
class TForm18;
class TForm19;

// The talent editor: one class and one of its five tabs as a board of 7 tiers of 4 slots, over
// TalentTab.dbc and Talent.dbc. It reads and writes both files through the main window.
class TForm17 final : public QWidget {
    Q_OBJECT
public:
    TForm17(TalentTableHost& host, Dialogs& dialogs);
    // The two dialogs it uses, created after it.
    void setDialogs(TForm18& ranks, TForm19& deleteTalent);

    // One slot's controls; slots are numbered 1 to 28, four to a tier from the top left.
    struct Slot {
        QLineEdit* talent = nullptr;          // the talent's ID
        QLineEdit* requiredTalent = nullptr;  // the required talent's ID
        QLineEdit* requiredRank = nullptr;    // tpN, counted from 1
        QToolButton* ok = nullptr;            // SpeedButton(N + 1)
        QToolButton* ranks = nullptr;         // tN
    };
    const Slot& slot(int number) const { return slots_[static_cast<std::size_t>(number - 1)]; }
    static int slotTier(int number) { return (number - 1) / 4; }
    static int slotColumn(int number) { return (number - 1) % 4; }

    // The class box's selection, -1 for none.
    int selectedClass() const;
    int selectedTab() const;

    // Shows the window, or brings it to the front when it is shown already.
    void showEditor();

    // Handlers.
    void FormShow();
    void TabControl1Change();
    void ComboBox1Select();
    void SpeedButton1Click();  // load and lay out the board
    void TabNameChange();
    void SpeedButton2Click(int slotNumber);  // a slot's OK
    void t1Click(int slotNumber);            // a slot's S
    void SpeedButton30Click();               // SAVE
    void SpeedButton31Click();               // Delete Tab
    void SpeedButton32Click();               // Delete Talent

    // Operations the handlers and the dialogs share.
    void OpenTalentTable(const std::string& path);
    void ClearTalentView();
    void LoadTabTalents(int tabId);
    void ShowSlot(int slotNumber);
    void CommitSlot(int slotNumber, const std::string& talent, const std::string& requiredTalent,
                    const std::string& requiredRank);
    void StoreRanks(const std::string& talentId, const std::array<std::string, 5>& ranks);
    void MergeIntoTable(const TextList& list, int keyCell);
    void DeleteRowsById(const std::string& id);
    // OpenTalentTable for a table about to be changed and saved: one that could not be read whole is refused.
    void openTableToWrite(const std::string& path);

    std::string TalentTabPath;
    std::string TalentPath;
    bool AskForFiles = false;
    TextList sg;   // the tabs of the class
    TextList sgt;  // the talents of the tab

    QComboBox* ComboBox1 = nullptr;
    QTabBar* TabControl1 = nullptr;
    QLineEdit* TabName = nullptr;
    QToolButton* SpeedButton30 = nullptr;
    QToolButton* SpeedButton31 = nullptr;
    QToolButton* SpeedButton32 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void command(const std::function<void()>& handler);
    void buildSlot(QWidget* page, int number);
    // Puts a tab's name into the box; a change runs TabNameChange inside the calling command.
    void setTabNameText(const QString& text);
    TalentTableHost& host_;
    Dialogs& dialogs_;
    TForm18* ranks_ = nullptr;
    TForm19* deleteTalent_ = nullptr;
    QFrame* page_ = nullptr;
    std::array<QFrame*, 7> bands_{};
    std::array<Slot, 28> slots_{};
};

}  // namespace rokkel
