// The main window's patch commands: DBC Patcher lines and the new patch format, and the unattended job.
#include "app/mainwindow.h"

namespace rokkel {

void TForm1::ExportCell1Click() {}
void TForm1::ImportfromDBCPatchersformat1Click() {}
void TForm1::All1Click() {}
void TForm1::ImportfromnewPatchformat1Click() {}
void TForm1::runUnattendedPatchJob(const std::string&, const std::string&) {}

}  // namespace rokkel
