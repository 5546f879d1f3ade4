#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace rokkel {

class Dialogs;

// A print preview: the pages of a document one at a time, with Previous, Next, Print and Close. It offers
// no printer set-up and stays open after printing.
class TPreviewForm final : public QWidget {
    Q_OBJECT
public:
    // paint draws the whole document on the printer it is given; print prints it.
    TPreviewForm(std::function<void(QPrinter&)> paint, std::function<void()> print, Dialogs& dialogs,
                 QWidget* parent = nullptr);
    ~TPreviewForm() override;

    // Draws the document anew and shows the first page; a window that was closed comes back at its
    // starting place and size.
    void showPreview();

    QPrintPreviewWidget* previewWidget() const { return preview_; }
    QPrinter& printer() { return *printer_; }

    // Handlers.
    void PreviousClick();
    void NextClick();
    void PrintClick();
    void CloseClick();

    QPushButton* PreviousButton = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* CloseButton = nullptr;

private:
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    std::function<void()> print_;
};

}  // namespace rokkel
