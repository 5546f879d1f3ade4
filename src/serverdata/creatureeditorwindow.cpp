/*
 * Builds the creature editor window and turns its controls into a CreatureForm. The constructor
 * lays out labelled rows in a grid, then the NPC flags group, and sends every click through
 * runCommand with the window's dialogs. The model and faction lists are each paired with a hidden
 * ID list, matched by position. Apply reads the controls with formValues and passes the result to
 * applyCreature against the record set. The "F" buttons show the search windows only after
 * setSearchWindows has been given them.
 */
#include "serverdata/creatureeditorwindow.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "serverdata/creatureeditor.h"
#include "serverdata/listsearchwindow.h"
#include "serverdata/numberbox.h"

namespace rokkel {

namespace {

// A pick list: chosen from, never typed into; nothing selected at start.
QComboBox* pickList(QWidget* parent, const std::vector<std::string>& entries = {}) {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    for (const std::string& entry : entries) list->addItem(toQt(entry));
    // Adding items to an empty QComboBox selects the first one, so the selection is cleared here;
    // selectedEntry then gives nothing until the user picks an entry.
    list->setCurrentIndex(-1);
    return list;
}

std::optional<std::string> selectedEntry(const QComboBox* list) {
    const int index = list->currentIndex();
    // An index of -1 means no selection, and the form field stays empty rather than holding a
    // default entry.
    if (index < 0) return std::nullopt;
    return fromQt(list->itemText(index));
}

// The ID list's entry at the position selected in the visible list.
std::optional<std::string> parallelEntry(const QComboBox* list, const QComboBox* ids) {
    const int index = list->currentIndex();
    // The visible list's index is looked up in the hidden ID list. If the ID list is shorter,
    // nothing is returned; for example, visible index 5 with 3 IDs gives nothing.
    if (index < 0 || index >= ids->count()) return std::nullopt;
    return fromQt(ids->itemText(index));
}

}  // namespace

TForm5::TForm5(Dialogs& dialogs, RecordDataset& dataset)
    : QWidget(nullptr, Qt::Tool), dialogs_(dialogs), dataset_(dataset) {
    setWindowTitle("Creature Editor");
    setFont(QFont("MS Sans Serif", 8));
    resize(295, 663);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton("&Apply", this);
    Button2 = new QPushButton("&Close", this);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    layout->addLayout(grid);
    int row = 0;
    // Puts the label in column 0, the control in column 1 and an optional extra widget in column
    // 2. The captured row counter moves every later control one row down.
    auto addRow = [&](const char* label, QWidget* control, QWidget* beside = nullptr) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(control, row, 1);
        if (beside) grid->addWidget(beside, row, 2);
        ++row;
    };
    auto findButton = [this] {
        auto* button = new QToolButton(this);
        button->setText("F");
        button->setAutoRaise(true);
        return button;
    };

    IDEdit = new QLineEdit(this);
    addRow("ID", IDEdit);
    LVLEdit = new NumberBox(this);
    addRow("Level", LVLEdit);
    NameEdit = new QLineEdit(this);
    addRow("Name", NameEdit);
    ComboModel = pickList(this);
    SpeedButton1 = findButton();
    addRow("Model", ComboModel, SpeedButton1);
    ComboFaction = pickList(this);
    SpeedButton2 = findButton();
    addRow("Faction", ComboFaction, SpeedButton2);
    // The two ID lists are children of the window but are never added to the grid. They start
    // empty, so parallelEntry gives nothing until they are filled in step with the visible lists.
    ComboModelID = pickList(this);
    ComboFactionID = pickList(this);
    ComboModelID->hide();
    ComboFactionID->hide();
    // A step of 10 makes the arrow keys and buttons move health and mana by 10 at a time.
    HealthEdit = new NumberBox(this, 10);
    addRow("Health", HealthEdit);
    ManaEdit = new NumberBox(this, 10);
    addRow("Mana", ManaEdit);
    ComboType = pickList(this, creatureTypeEntries());
    addRow("Type", ComboType);
    ComboElite = pickList(this, creatureRankEntries());
    addRow("Elite", ComboElite);
    ComboFamily = pickList(this, creatureFamilyEntries());
    addRow("Family", ComboFamily);
    GuildEdit = new QLineEdit(this);
    addRow("Guild", GuildEdit);
    DamageEdit = new NumberBox(this);
    addRow("Damage", DamageEdit);
    AttackEdit = new NumberBox(this);
    addRow("Attack", AttackEdit);
    SpeedEdit = new QLineEdit(this);
    addRow("Speed", SpeedEdit);
    SizeEdit = new QLineEdit(this);
    addRow("Size", SizeEdit);
    flags1Edit = new QLineEdit(this);
    addRow("flags1", flags1Edit, new QLabel("<-- HEX", this));
    SellEdit = new QLineEdit(this);
    addRow("Sell Template", SellEdit);
    TrainEdit = new QLineEdit(this);
    addRow("Train Template", TrainEdit);
    LootEdit = new QLineEdit(this);
    addRow("Loot Template", LootEdit);
    NPCTextEdit = new QLineEdit(this);
    addRow("NPC Text", NPCTextEdit);
    BoundRadEdit = new QLineEdit(this);
    addRow("Bounding Radius", BoundRadEdit);
    CombatReachEdit = new QLineEdit(this);
    addRow("Combat Reach", CombatReachEdit);
    MoneyEdit = new NumberBox(this);
    addRow("Money", MoneyEdit);
    EquipEdit = new QLineEdit(this);
    addRow("Equip Model", EquipEdit);

    NPCFlagsGroup = new QGroupBox("NPC Flags ", this);
    auto* flags = new QGridLayout(NPCFlagsGroup);
    flags->addWidget(new QLabel("Choose", NPCFlagsGroup), 0, 0, 1, 2);
    ComboNPCFlags = pickList(NPCFlagsGroup, npcFlagEntries());
    flags->addWidget(ComboNPCFlags, 1, 0, 1, 2);
    flags->addWidget(new QLabel("Type :", NPCFlagsGroup), 2, 0);
    NPCFlagsEdit = new QLineEdit(NPCFlagsGroup);
    // Starts disabled because "Choose from list" is checked below. FlagsInputClick keeps exactly
    // one of this edit and the flags list enabled.
    NPCFlagsEdit->setEnabled(false);
    flags->addWidget(NPCFlagsEdit, 2, 1);
    FlagsInput = new QGroupBox("Input type", NPCFlagsGroup);
    auto* choices = new QHBoxLayout(FlagsInput);
    FlagsInputList = new QRadioButton("Choose from list", FlagsInput);
    FlagsInputType = new QRadioButton("Type", FlagsInput);
    choices->addWidget(FlagsInputList);
    choices->addWidget(FlagsInputType);
    // The ids 0 and 1 belong to the group's idClicked signal. The handler ignores the id it
    // carries and reads FlagsInputType instead.
    FlagsInputChoices = new QButtonGroup(this);
    FlagsInputChoices->addButton(FlagsInputList, 0);
    FlagsInputChoices->addButton(FlagsInputType, 1);
    FlagsInputList->setChecked(true);
    flags->addWidget(FlagsInput, 3, 0, 1, 2);
    layout->addWidget(NPCFlagsGroup);
    layout->addStretch(1);

    // Every handler is a member function with no arguments. The lambda drops whatever the signal
    // passes and runs the handler inside runCommand with the window's dialogs.
    auto connectCommand = [this](auto* sender, auto signal, void (TForm5::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { runCommand(dialogs_, [this, handler] { (this->*handler)(); }); });
    };
    connectCommand(Button1, &QPushButton::clicked, &TForm5::Button1Click);
    connectCommand(Button2, &QPushButton::clicked, &TForm5::Button2Click);
    connectCommand(SpeedButton1, &QToolButton::clicked, &TForm5::SpeedButton1Click);
    connectCommand(SpeedButton2, &QToolButton::clicked, &TForm5::SpeedButton2Click);
    connectCommand(FlagsInputChoices, &QButtonGroup::idClicked, &TForm5::FlagsInputClick);
}

void TForm5::setSearchWindows(TForm6* modelSearch, TForm7* factionSearch) {
    // Either pointer may be null, and then its "F" button does nothing.
    modelSearch_ = modelSearch;
    factionSearch_ = factionSearch;
}

CreatureForm TForm5::formValues() const {
    CreatureForm form;
    form.id = fromQt(IDEdit->text());
    // Number boxes give their raw text, not a parsed value, so a half-typed number reaches the
    // form as it stands.
    form.level = LVLEdit->boxText();
    form.name = fromQt(NameEdit->text());
    form.modelId = parallelEntry(ComboModel, ComboModelID);
    form.factionId = parallelEntry(ComboFaction, ComboFactionID);
    form.health = HealthEdit->boxText();
    form.mana = ManaEdit->boxText();
    form.type = selectedEntry(ComboType);
    form.elite = selectedEntry(ComboElite);
    form.family = selectedEntry(ComboFamily);
    form.guild = fromQt(GuildEdit->text());
    form.attack = AttackEdit->boxText();
    form.speed = fromQt(SpeedEdit->text());
    form.size = fromQt(SizeEdit->text());
    form.flags1 = fromQt(flags1Edit->text());
    form.sellTemplate = fromQt(SellEdit->text());
    form.trainTemplate = fromQt(TrainEdit->text());
    form.lootTemplate = fromQt(LootEdit->text());
    form.npcText = fromQt(NPCTextEdit->text());
    form.boundingRadius = fromQt(BoundRadEdit->text());
    form.combatReach = fromQt(CombatReachEdit->text());
    form.money = MoneyEdit->boxText();
    form.equipModel = fromQt(EquipEdit->text());
    // Both the typed text and the chosen entry are captured whatever the mode; npcFlagsTyped tells
    // the writer which one counts.
    form.npcFlagsTyped = FlagsInputType->isChecked();
    form.npcFlagsText = fromQt(NPCFlagsEdit->text());
    // The stored index is the entry's position in npcFlagEntries. It is left empty when nothing is
    // selected.
    if (ComboNPCFlags->currentIndex() >= 0) form.npcFlagsChosen = ComboNPCFlags->currentIndex();
    return form;
}

void TForm5::Button1Click() {
    // Takes a fresh snapshot of the controls at each click; nothing is cached between applies.
    applyCreature(dataset_, formValues());
}

void TForm5::Button2Click() {
    close();
}

void TForm5::SpeedButton1Click() {
    // Only shows the search window. Its text, direction and the list's selection stay as they
    // were.
    if (modelSearch_) modelSearch_->show();
}

void TForm5::SpeedButton2Click() {
    if (factionSearch_) factionSearch_->show();
}

void TForm5::FlagsInputClick() {
    const bool typed = FlagsInputType->isChecked();
    // The flags edit and the flags list switch in opposite directions, so input comes from one
    // source at a time.
    NPCFlagsEdit->setEnabled(typed);
    ComboNPCFlags->setEnabled(!typed);
}

}  // namespace rokkel
