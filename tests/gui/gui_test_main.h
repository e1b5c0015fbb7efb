#pragma once
// The main of every window test program, in place of QTEST_MAIN: as
// QTEST_MAIN, but the program runs in folders of its own (see OwnFolders),
// set up before the application object reads its environment. They are
// static, so they go even when QTest ends the program from inside qExec
// (-functions).
#include <QApplication>
#include <QTest>

#include "support/own_folders.h"

#define TRELL_GUI_TEST_MAIN(TestObject)                      \
    int main(int argc, char* argv[]) {                       \
        static const trell::testing::OwnFolders ownFolders;  \
        QApplication app(argc, argv);                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);             \
        TestObject tc;                                       \
        QTEST_SET_MAIN_SOURCE_PATH                           \
        return QTest::qExec(&tc, argc, argv);                \
    }
