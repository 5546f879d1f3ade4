/*
 * A top-level window that shows a document through a QPrintPreviewWidget drawing on a QPrinter the
 * window owns. The paint callback fills the pages whenever the preview asks for them, and the
 * print callback runs when Print is clicked. Each button click reaches its handler through
 * runCommand with the given Dialogs. That object is held by reference in the connections, so it
 * must outlive the window.
 */
#include "spells/previewwindow.h"

#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/errorhandler.h"

namespace rokkel {

namespace {
// The starting place and size. The constructor uses them, and showPreview uses them again for a
// window that was closed.
constexpr QPoint kPosition{100, 100};
constexpr QSize kSize{350, 300};
}  // namespace

// paint is moved into the paintRequested connection and print into print_, so neither callback
// stays with the caller.
TPreviewForm::TPreviewForm(std::function<void(QPrinter&)> paint, std::function<void()> print,
                           Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), printer_(std::make_unique<QPrinter>()), print_(std::move(print)) {
    setWindowTitle("Preview");
    move(kPosition);
    resize(kSize);

    PreviousButton = new QPushButton("Previous", this);
    NextButton = new QPushButton("Next", this);
    PrintButton = new QPushButton("Print", this);
    CloseButton = new QPushButton("Close", this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {PreviousButton, NextButton, PrintButton, CloseButton}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setZoomMode(QPrintPreviewWidget::FitInView);
    // The preview hands over a pointer to the printer it draws on, and the callback receives that
    // printer as a reference.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this,
            [paint = std::move(paint)](QPrinter* printer) { paint(*printer); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    // A stretch factor of 1 gives the preview all the height the button row leaves.
    layout->addWidget(preview_, 1);

    // Wraps a member handler so that a click runs it through runCommand. The handler pointer is
    // copied into each connection, but dialogs is held by reference.
    auto onClick = [this, &dialogs](QPushButton* button, void (TPreviewForm::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                [this, &dialogs, handler] { runCommand(dialogs, [this, handler] { (this->*handler)(); }); });
    };
    onClick(PreviousButton, &TPreviewForm::PreviousClick);
    onClick(NextButton, &TPreviewForm::NextClick);
    onClick(PrintButton, &TPreviewForm::PrintClick);
    onClick(CloseButton, &TPreviewForm::CloseClick);
}

TPreviewForm::~TPreviewForm() {
    // The preview draws on the printer to the last; it goes first.
    delete preview_;
}

void TPreviewForm::showPreview() {
    if (!isVisible()) {
        move(kPosition);
        resize(kSize);
    }
    // Runs the paint callback again, so edits made since the last showing appear, and then goes
    // back to page 1.
    preview_->updatePreview();
    preview_->setCurrentPage(1);
    show();
    raise();
    activateWindow();
}

void TPreviewForm::PreviousClick() {
    // Never goes below page 1. On page 1 the view stays on page 1.
    preview_->setCurrentPage(std::max(1, preview_->currentPage() - 1));
}

void TPreviewForm::NextClick() {
    // Never goes past the last page. On page 3 of 3 the view stays on page 3.
    preview_->setCurrentPage(std::min(preview_->pageCount(), preview_->currentPage() + 1));
}

void TPreviewForm::PrintClick() {
    // The window stays open after printing.
    print_();
}

void TPreviewForm::CloseClick() {
    close();
}

}  // namespace rokkel
