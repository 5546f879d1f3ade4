#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rokkel {

class Dialogs;
class MainWindowTableHost;
class TAboutBox;
class TAskDiag;
class TCreaturesDat;
class TCompareForm;
class TCopySpell;
class TForm1;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TGODat;
class TItemDat;
class TQueueForm;
class TFormCreateNewDialog;
class TForm17;
class TForm18;
class TForm19;
class MainWindowTalentHost;
class TFormFieldSettings;
class TLoadDbcShow;
class TPresetForm;
class TNotesForm;
class TForm20;
class THexForm;
struct ShellServices;

// Start-up: every window created once, hidden, in a fixed order with the main window first; they live
// until the program ends and reach each other through here.
class Application {
public:
    Application(Dialogs& dialogs, std::vector<std::string> arguments);
    ~Application();

    Dialogs& dialogs() { return dialogs_; }
    // The program's arguments without the program name.
    const std::vector<std::string>& arguments() const { return arguments_; }

    TForm1& form1() { return *form1_; }
    TFormFieldSettings& formFieldSettings() { return *formFieldSettings_; }
    TFormCreateNewDialog& formCreateNewDialog() { return *formCreateNewDialog_; }
    TForm5& form5() { return *form5_; }
    TForm7& form7() { return *form7_; }
    TItemDat& itemDat() { return *itemDat_; }
    TForm6& form6() { return *form6_; }
    TForm8& form8() { return *form8_; }
    TForm9& form9() { return *form9_; }
    TLoadDbcShow& loadDbcShow() { return *loadDbcShow_; }
    TCreaturesDat& creaturesDat() { return *creaturesDat_; }
    TAskDiag& askDiag() { return *askDiag_; }
    TGODat& goDat() { return *goDat_; }
    TQueueForm& queueForm() { return *queueForm_; }
    TPresetForm& presetForm() { return *presetForm_; }
    TForm17& form17() { return *form17_; }
    TForm18& form18() { return *form18_; }
    TForm19& form19() { return *form19_; }
    TAboutBox& aboutBox() { return *aboutBox_; }
    TNotesForm& notesForm() { return *notesForm_; }
    TForm20& form20() { return *form20_; }
    THexForm& hexForm() { return *hexForm_; }
    // The registry, process start and program path; tests put stand-ins in.
    ShellServices& shell() { return *shell_; }
    TCopySpell& copySpell() { return *copySpell_; }
    TCompareForm& compareForm() { return *compareForm_; }

private:
    Dialogs& dialogs_;
    std::vector<std::string> arguments_;
    std::unique_ptr<ShellServices> shell_;  // outlives the windows that use it
    // Declared in creation order; destroyed in reverse, the main window last.
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TFormFieldSettings> formFieldSettings_;
    std::unique_ptr<TFormCreateNewDialog> formCreateNewDialog_;
    std::unique_ptr<TForm5> form5_;
    std::unique_ptr<TForm7> form7_;
    std::unique_ptr<TItemDat> itemDat_;
    std::unique_ptr<TForm6> form6_;
    std::unique_ptr<TForm8> form8_;
    std::unique_ptr<TForm9> form9_;
    std::unique_ptr<TLoadDbcShow> loadDbcShow_;
    std::unique_ptr<TCreaturesDat> creaturesDat_;
    std::unique_ptr<TAskDiag> askDiag_;
    std::unique_ptr<TGODat> goDat_;
    std::unique_ptr<TNotesForm> notesForm_;
    std::unique_ptr<TQueueForm> queueForm_;
    std::unique_ptr<TPresetForm> presetForm_;
    std::unique_ptr<MainWindowTalentHost> talentHost_;
    std::unique_ptr<TForm17> form17_;
    std::unique_ptr<TForm18> form18_;
    std::unique_ptr<TForm19> form19_;
    std::unique_ptr<TForm20> form20_;
    std::unique_ptr<THexForm> hexForm_;
    std::unique_ptr<TAboutBox> aboutBox_;
    std::unique_ptr<MainWindowTableHost> spellTableHost_;  // outlives the spell windows
    std::unique_ptr<TCopySpell> copySpell_;
    std::unique_ptr<TCompareForm> compareForm_;
};

}  // namespace rokkel
