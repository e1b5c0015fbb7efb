// The main of the engine tests: as GoogleTest's own, but in folders of the
// program's own, so a test that writes into the current folder or the home
// (an untitled program saved, a tool's settings) leaves nothing behind.
#include <gtest/gtest.h>

#include "support/own_folders.h"

int main(int argc, char** argv) {
    static const trell::testing::OwnFolders ownFolders;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
