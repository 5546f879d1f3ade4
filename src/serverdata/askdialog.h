#pragma once

#include <QWidget>
#include <string>

class QPushButton;

namespace rokkel {

class Dialogs;
class NameListWindow;

// The question whether to generate a name list now. Its kind ("creatures", "items" or "go") names the
// generator that "&Yes" starts; whoever shows the box sets it.
class TAskDiag final : public QWidget {
    Q_OBJECT
public:
    explicit TAskDiag(Dialogs& dialogs);

    // The generators, the last of them created after this box.
    void setGenerators(NameListWindow* items, NameListWindow* creatures, NameListWindow* gameObjects);

    std::string kind;

    // Handlers.
    void Button1Click();  // &Yes
    void Button2Click();  // &No

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

private:
    Dialogs& dialogs_;
    NameListWindow* items_ = nullptr;
    NameListWindow* creatures_ = nullptr;
    NameListWindow* gameObjects_ = nullptr;
};

}  // namespace rokkel
