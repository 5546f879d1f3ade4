#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rokkel {

class Dialogs;
class MainWindowTableHost;
class TAboutBox;
class TCompareForm;
class TCopySpell;
class TForm1;
class TFormCreateNewDialog;
class TFormFieldSettings;
class TLoadDbcShow;
class TPresetForm;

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
    TLoadDbcShow& loadDbcShow() { return *loadDbcShow_; }
    TPresetForm& presetForm() { return *presetForm_; }
    TAboutBox& aboutBox() { return *aboutBox_; }
    TCopySpell& copySpell() { return *copySpell_; }
    TCompareForm& compareForm() { return *compareForm_; }

private:
    Dialogs& dialogs_;
    std::vector<std::string> arguments_;
    // Declared in creation order; destroyed in reverse, the main window last.
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TFormFieldSettings> formFieldSettings_;
    std::unique_ptr<TFormCreateNewDialog> formCreateNewDialog_;
    std::unique_ptr<TLoadDbcShow> loadDbcShow_;
    std::unique_ptr<TPresetForm> presetForm_;
    std::unique_ptr<TAboutBox> aboutBox_;
    std::unique_ptr<MainWindowTableHost> spellTableHost_;  // outlives the spell windows
    std::unique_ptr<TCopySpell> copySpell_;
    std::unique_ptr<TCompareForm> compareForm_;
};

}  // namespace rokkel
