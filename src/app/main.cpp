/*
 * Starts the desktop program and hands control to Qt's event loop, whose result is the exit code.
 * The QApplication comes first because no widget can exist without it. The splash stays up while
 * the workspace is built and the main window loads. The window is declared after the workspace and
 * user interface it is given, so it is destroyed before them.
 */
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleFactory>

#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/gui/main_window.h"
#include "ide/gui/qt_ui.h"
#include "ide/gui/splash_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("TrellBasic");
    QApplication::setStyle(QStyleFactory::create("Fusion"));

    trell::gui::SplashWindow splash;
    splash.showNow();

    trell::gui::QtUi ui;
    trell::Workspace ws = trell::MakeWorkspace(ui);
    trell::gui::MainWindow window(ws, ui);

    trell::gui::StartupOptions options;
    options.appPath = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    options.exePath = QCoreApplication::applicationFilePath();
    options.configDir =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/TrellBasic";
    // Drops the first argument, the program's own name.
    options.arguments = QCoreApplication::arguments().mid(1);
    window.formLoad(options);

    splash.close();
    // Maximised; where no window manager maximises it, it still fills the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    window.focusProgramList();
    return app.exec();
}
