#pragma once

namespace rokkel {

// Long loops report through this so that the core never knows about widgets.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
};

class NoProgress final : public Progress {
public:
    void setMaximum(int) override {}
    void setPosition(int) override {}
};

// Stands in where a caller passes no progress.
inline Progress& noProgress() {
    static NoProgress instance;
    return instance;
}

}  // namespace rokkel
