#pragma once

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace rokkel {

class Dialogs;
class NumberBox;
class RecordDataset;
class TForm6;
class TForm7;
struct CreatureForm;

// The creature editor: one control per property of a creature record; "&Apply" writes them into the
// current record of the record set. It never reads the record: the controls keep what was last entered.
class TForm5 final : public QWidget {
    Q_OBJECT
public:
    TForm5(Dialogs& dialogs, RecordDataset& dataset);

    // The model and faction searches, created after this window.
    void setSearchWindows(TForm6* modelSearch, TForm7* factionSearch);

    // What Apply would write, as the controls hold it now.
    CreatureForm formValues() const;

    // Handlers.
    void Button1Click();       // &Apply
    void Button2Click();       // &Close
    void SpeedButton1Click();  // "F" beside the model list
    void SpeedButton2Click();  // "F" beside the faction list
    void FlagsInputClick();

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLineEdit* IDEdit = nullptr;
    NumberBox* LVLEdit = nullptr;
    QLineEdit* NameEdit = nullptr;
    QComboBox* ComboModel = nullptr;
    QComboBox* ComboModelID = nullptr;  // invisible, parallel to ComboModel
    QToolButton* SpeedButton1 = nullptr;
    QComboBox* ComboFaction = nullptr;
    QComboBox* ComboFactionID = nullptr;  // invisible, parallel to ComboFaction
    QToolButton* SpeedButton2 = nullptr;
    NumberBox* HealthEdit = nullptr;
    NumberBox* ManaEdit = nullptr;
    QComboBox* ComboType = nullptr;
    QComboBox* ComboElite = nullptr;
    QComboBox* ComboFamily = nullptr;
    QLineEdit* GuildEdit = nullptr;
    NumberBox* DamageEdit = nullptr;
    NumberBox* AttackEdit = nullptr;
    QLineEdit* SpeedEdit = nullptr;
    QLineEdit* SizeEdit = nullptr;
    QLineEdit* flags1Edit = nullptr;
    QLineEdit* SellEdit = nullptr;
    QLineEdit* TrainEdit = nullptr;
    QLineEdit* LootEdit = nullptr;
    QLineEdit* NPCTextEdit = nullptr;
    QLineEdit* BoundRadEdit = nullptr;
    QLineEdit* CombatReachEdit = nullptr;
    NumberBox* MoneyEdit = nullptr;
    QLineEdit* EquipEdit = nullptr;
    QGroupBox* NPCFlagsGroup = nullptr;
    QComboBox* ComboNPCFlags = nullptr;
    QLineEdit* NPCFlagsEdit = nullptr;
    QGroupBox* FlagsInput = nullptr;
    QButtonGroup* FlagsInputChoices = nullptr;
    QRadioButton* FlagsInputList = nullptr;  // "Choose from list"
    QRadioButton* FlagsInputType = nullptr;  // "Type"

private:
    Dialogs& dialogs_;
    RecordDataset& dataset_;
    TForm6* modelSearch_ = nullptr;
    TForm7* factionSearch_ = nullptr;
};

}  // namespace rokkel
