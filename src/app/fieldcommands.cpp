// The main window's field definition commands: the field settings window and the new table dialog.
#include "app/mainwindow.h"

namespace rokkel {

void TForm1::MenuItemFieldsClick() {}
void TForm1::MenuItemNewTableClick() {}

}  // namespace rokkel
