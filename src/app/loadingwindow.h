#pragma once

#include <QWidget>
#include <memory>

class QProgressBar;

namespace rokkel {

class Progress;

// The small window shown while a table loads.
class TLoadDbcShow final : public QWidget {
    Q_OBJECT
public:
    explicit TLoadDbcShow(QWidget* parent = nullptr);
    ~TLoadDbcShow() override;

    void showLoading();
    Progress& progress() { return *progress_; }
    QProgressBar* progressBar() const { return ProgressBar1; }

private:
    QProgressBar* ProgressBar1;
    std::unique_ptr<Progress> progress_;
};

}  // namespace rokkel
