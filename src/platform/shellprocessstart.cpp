// Starting programs on a desktop without Windows: a batch file is a script for the shell.
#include <QProcess>
#include <QProcessEnvironment>

#include "platform/processstart.h"
#include "platform/qttext.h"

namespace rokkel {

namespace {

class ShellProcessStarter final : public ProcessStarter {
public:
    int startProgram(const std::filesystem::path& file) override {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return kProgramFileNotFound;
        const QString folder = pathToQt(file.parent_path().string());
        // Like a batch file on Windows, the script finds the programs that sit beside it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString path = environment.value("PATH");
        environment.insert("PATH", path.isEmpty() ? folder : folder + ":" + path);
        QProcess process;
        process.setProgram("/bin/sh");
        process.setArguments({pathToQt(file.string())});
        process.setWorkingDirectory(folder);
        process.setProcessEnvironment(environment);
        process.setStandardInputFile(QProcess::nullDevice());
        return process.startDetached() ? kStartedProgram : kProgramDidNotStart;
    }
};

}  // namespace

std::unique_ptr<ProcessStarter> makeSystemProcessStarter() {
    return std::make_unique<ShellProcessStarter>();
}

}  // namespace rokkel
