#pragma once
#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;

namespace trell::gui {

// frmErrorReport: a sizable window owned by the main window whose text box
// fills it. Each report replaces the text of the one before.
class ErrorReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit ErrorReportWindow(QWidget* owner);
    void showReport(const std::vector<std::string>& lines);
    QPlainTextEdit* textBox() const { return txtError; }

private:
    QPlainTextEdit* txtError;
};

}  // namespace trell::gui
