/*
 * Gives memory map tests a workspace with a chosen device, a hand-written listing and declared
 * variables, and reads the resulting tables back as plain vectors. The tables keep their entries
 * from index 1 up to a separate count, so the readers skip slot 0 and stop at the count.
 */
#pragma once
// A workspace on a chosen device with a listing set row by row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compile/memory_map.h"
#include "core/device_database.h"
#include "core/text.h"
#include "core/variables.h"
#include "app/make_workspace.h"
#include "core/workspace.h"

namespace trell::testing {

struct MemoryMap : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    // Each test starts on a 16F877; a test for another device calls device() first.
    MemoryMap() { device("16F877"); }

    void device(const std::string& name) {
        ws.PicType = name;
        SetPicType(ws);
    }
    void listing(const std::vector<std::string>& rows) {
        ws.AsmRowCount = 0;
        for (const std::string& r : rows) ws.AsmListing[++ws.AsmRowCount] = {1, r};
    }
    void declare(VariablesForm f) { VariablesOk(ws, f); }
    std::vector<std::string> compilerVars() const {
        std::vector<std::string> r;
        for (int i = 1; i <= ws.CompilerVarCount; ++i) r.push_back(ws.CompilerVars[i].Key);
        return r;
    }
    std::vector<std::string> libraryFiles() const {
        return std::vector<std::string>(ws.LibraryFiles.begin() + 1, ws.LibraryFiles.begin() + 1 + ws.LibraryFileCount);
    }
    std::vector<std::string> headerLines() const {
        return std::vector<std::string>(ws.HeaderLines.begin() + 1, ws.HeaderLines.begin() + 1 + ws.HeaderLineCount);
    }
    std::vector<std::string> setupRows() const {
        return std::vector<std::string>(ws.ArraySetupRows.begin() + 1,
                                        ws.ArraySetupRows.begin() + 1 + ws.ArraySetupCount);
    }
    // The address EquList gives a byte name, or "".
    std::string addressOf(const std::string& name) const {
        for (int i = 1; i <= ws.EquCount; ++i)
            if (ws.EquList[i].Name == name) return ws.EquList[i].Address;
        return "";
    }
};

}  // namespace trell::testing
