#pragma once
// Open and Save dialogs whose detail columns are read whole.

class QFileDialog;

namespace trell::gui {

// Keeps the columns of the dialog's detail view (name, size, type and date)
// wide enough for their headings and for every entry of the folder shown,
// measured in the view's font as each folder is listed, and widens the
// dialog (within the screen) to hold them. A dialog the desktop draws itself
// is left alone.
void FitFileColumns(QFileDialog& dialog);

}  // namespace trell::gui
