/*
 * Declares the about dialog, whose constructor builds all its contents.
 */
#pragma once

#include <QDialog>

namespace rokkel {

class TAboutBox final : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace rokkel
