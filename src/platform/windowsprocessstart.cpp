// Starting programs on Windows: the shell runs a program or batch file as the user would.
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include <string>

#include "platform/processstart.h"

namespace rokkel {

namespace {

class WindowsProcessStarter final : public ProcessStarter {
public:
    int startProgram(const std::filesystem::path& file) override {
        const std::string program = file.string();
        const std::string folder = file.parent_path().string();
        HINSTANCE result =
            ShellExecuteA(nullptr, "open", program.c_str(), nullptr, folder.c_str(), SW_SHOWDEFAULT);
        return static_cast<int>(reinterpret_cast<INT_PTR>(result));
    }
};

}  // namespace

std::unique_ptr<ProcessStarter> makeSystemProcessStarter() {
    return std::make_unique<WindowsProcessStarter>();
}

}  // namespace rokkel
