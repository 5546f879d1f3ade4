/*
 * Builds the quest editor window and connects its two buttons through runCommand. Each visible
 * quest list has a hidden ID list that LoadData fills in step with it, so an entry's index in one
 * finds its ID in the other. formValues reads the controls into a QuestForm through that pairing,
 * and Apply hands the form to applyQuest.
 */
#include "serverdata/questeditorwindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/errorhandler.h"
#include "platform/qttext.h"
#include "platform/textareatext.h"
#include "serverdata/numberbox.h"
#include "serverdata/questeditor.h"

namespace rokkel {

namespace {

QComboBox* questList(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    return list;
}

// Maps the visible list's selection to the same index in the hidden ID list. No selection (index
// -1) or an index past the ID list's end gives nullopt, which leaves the record's field unwritten.
std::optional<std::string> parallelEntry(const QComboBox* list, const QComboBox* ids) {
    const int index = list->currentIndex();
    if (index < 0 || index >= ids->count()) return std::nullopt;
    return fromQt(ids->itemText(index));
}

// A page of the text pages: its caption over the text area, and notes under it.
QWidget* textPage(QWidget* area, const char* caption, std::initializer_list<const char*> notes) {
    // The page is made without a parent; addTab reparents it to the tab widget, and the area and
    // labels become the page's children.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(caption, page));
    area->setParent(page);
    layout->addWidget(area, 1);
    for (const char* note : notes) layout->addWidget(new QLabel(note, page));
    return page;
}

// Returned without a parent; textPage gives it one.
QPlainTextEdit* textArea() {
    auto* area = new QPlainTextEdit;
    area->setTabChangesFocus(true);  // Tab moves to the next control, as in every text box of the program
    return area;
}

}  // namespace

TForm8::TForm8(Dialogs& dialogs, RecordDataset& dataset)
    : QWidget(nullptr), dialogs_(dialogs), dataset_(dataset) {
    setWindowTitle("Quest Editor");
    setFont(QFont("MS Sans Serif", 8));
    resize(870, 640);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    grid->addWidget(new QLabel("ID :", this), 0, 0);
    IDEdit = new QLineEdit(this);
    grid->addWidget(IDEdit, 0, 1);
    LoadData = new QPushButton("LoadData", this);
    grid->addWidget(LoadData, 0, 2);
    grid->addWidget(new QLabel("Name :", this), 1, 0);
    NameEdit = new QLineEdit(this);
    grid->addWidget(NameEdit, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Opened by quest", this), 2, 0);
    ComboOpenedBy = questList(this);
    grid->addWidget(ComboOpenedBy, 2, 1, 1, 2);
    grid->addWidget(new QLabel("Next Quest", this), 3, 0);
    ComboNext = questList(this);
    grid->addWidget(ComboNext, 3, 1, 1, 2);
    // The ID lists are hidden and never put into the layout; they exist only to hold IDs at the
    // indices of the visible entries.
    ComboOpenedByID = questList(this);
    ComboNextID = questList(this);
    ComboOpenedByID->hide();
    ComboNextID->hide();
    grid->addWidget(new QLabel("Req. Level", this), 4, 0);
    ReqLvlEdit = new NumberBox(this);
    grid->addWidget(ReqLvlEdit, 4, 1);
    grid->addWidget(new QLabel("Quest Level", this), 5, 0);
    QuestLvlEdit = new NumberBox(this);
    grid->addWidget(QuestLvlEdit, 5, 1);
    Button1 = new QPushButton("Apply", this);
    grid->addWidget(Button1, 6, 1);
    grid->setColumnStretch(1, 1);

    Desc = textArea();
    DescDetails = new QTextEdit;
    // A rich text edit that starts holding the text "DescDetails", which Apply writes as the
    // details unless the user replaces it.
    DescDetails->setPlainText("DescDetails");
    DescDetails->setTabChangesFocus(true);
    DescInComplete = textArea();
    DescPre = textArea();
    DescCompletion = textArea();

    PageControl1 = new QTabWidget(this);
    PageControl1->setDocumentMode(true);  // its tabs drawn flat, as buttons
    PageControl1->addTab(textPage(Desc, "Short Description :", {}), "Short");
    PageControl1->addTab(textPage(DescDetails, "Type all details here :", {"use $N to add player's name..."}),
                         "Details");
    PageControl1->addTab(
        textPage(DescInComplete, "Quest Incomplete text :", {"This text will be shown by finishing npc. "}),
        "Incomplete");
    PageControl1->addTab(textPage(DescPre, "Pre-Completion text :",
                                  {"This text will be shown before player get reward for quest"}),
                         "Pre-Completion");
    PageControl1->addTab(
        textPage(DescCompletion, "Completion Text :",
                 {"This text will be shown when player gets/chooses reward, if there is no text here",
                  "initial quest text will be shown."}),
        "Completion");
    // Index 4 is the fifth tab added, so the window opens on the Completion page.
    PageControl1->setCurrentIndex(4);
    layout->addWidget(PageControl1, 1);

    connect(Button1, &QPushButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { Button1Click(); }); });
    connect(LoadData, &QPushButton::clicked, this,
            [this] { runCommand(dialogs_, [this] { LoadDataClick(); }); });
}

QuestForm TForm8::formValues() const {
    QuestForm form;
    form.id = fromQt(IDEdit->text());
    form.name = fromQt(NameEdit->text());
    form.openedById = parallelEntry(ComboOpenedBy, ComboOpenedByID);
    form.nextId = parallelEntry(ComboNext, ComboNextID);
    form.requiredLevel = ReqLvlEdit->boxText();
    form.objectives = textAreaText(*Desc->document());
    form.details = textAreaText(*DescDetails->document());
    form.incompleteText = textAreaText(*DescInComplete->document());
    // The Pre-Completion page feeds endText, which questWrites stores as "endtext"; the Completion
    // page feeds "completetext".
    form.endText = textAreaText(*DescPre->document());
    form.completeText = textAreaText(*DescCompletion->document());
    return form;
}

void TForm8::Button1Click() {
    applyQuest(dataset_, formValues());
}

void TForm8::LoadDataClick() {
    // Entries are appended to whatever the four lists already hold.
    walkQuestList(dataset_, [this](const std::string& id, const std::string& entry) {
        // The ID lists get each record before the visible lists, and all four grow together, which
        // keeps the index pairing parallelEntry relies on.
        ComboNextID->addItem(toQt(id));
        ComboOpenedByID->addItem(toQt(id));
        // An added entry is not selected: a list that had no selection keeps none.
        for (QComboBox* list : {ComboNext, ComboOpenedBy}) {
            // QComboBox selects the first item added to an empty list. Restoring the saved index
            // of -1 undoes that, and a real selection keeps its index because entries go on the
            // end.
            const int selected = list->currentIndex();
            list->addItem(toQt(entry));
            list->setCurrentIndex(selected);
        }
    });
}

}  // namespace rokkel
