#include <QApplication>
#include <QMainWindow>

#include "core/workspace.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    trell::Workspace ws;
    QMainWindow w;
    w.setObjectName("frmMain");
    w.setWindowTitle(QString::fromStdString(ws.WindowTitle + ws.ProgramFileName));
    w.showMaximized();
    return app.exec();
}
