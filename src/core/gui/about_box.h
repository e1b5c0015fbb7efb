#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace trell::gui {

inline constexpr const char* kMakerName = "The Trell Basic developers";
inline constexpr const char* kMakerAddress = "https://trellbasic.example.org";

// frmAbout: the product's name, version, maker and the maker's web address.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    // openDocument asks the desktop to open an address (OpenDocument).
    explicit AboutBox(QWidget* parent = nullptr, std::function<void(const QString&)> openDocument = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QString&)> openDocument_;
    QLabel* Label1;
    QPushButton* cmdOk;
};

// Opens a web address or document with the desktop's default handler; no
// result is checked.
void OpenDocument(const QString& target);

}  // namespace trell::gui
