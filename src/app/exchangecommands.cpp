// The main window's CSV commands: export of the whole table or of its marked rows, and the import.
#include "app/mainwindow.h"

namespace rokkel {

void TForm1::MenuItemExporttotxtClick() {}
void TForm1::ExportselectedlineClick() {}
void TForm1::ImportfromCSVCommaDelimited1Click() {}

}  // namespace rokkel
