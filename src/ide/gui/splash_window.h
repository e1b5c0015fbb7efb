#pragma once
#include <QWidget>

namespace trell::gui {
// frmSplash: a borderless white window with the product picture, centred on
// the screen and kept off the task bar, shown while the main window starts.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);
    // Shows the window and paints it at once: start-up runs on this thread.
    void showNow();
};
}  // namespace trell::gui
