#pragma once
#include <string>
#include <vector>

#include "core/capacities.h"

namespace trell {

// One variable of the user or of the compiler.
struct VarEntry {
    std::string Key;   // upper-case name
    std::string Name;  // as typed
    std::string Type;  // "BYTE", "WORD", "SBYTE" or "SWORD"
    int Bank = 0;
    int Size = 0;      // n for an array head of n+1 elements, 4 for a REAL head
    bool operator==(const VarEntry&) const = default;
};

// A variable byte's address definition.
struct EquEntry {
    std::string Name;
    std::string Address;  // "0x" and upper-case hexadecimal digits
    bool operator==(const EquEntry&) const = default;
};

// Sorted choice lists built from VarTable, kept until the variables change.
struct VariableChoiceCache {
    struct List {
        unsigned generation = 0;
        int count = -1;  // VarCount it was built for; -1: not built
        std::vector<std::string> items;
    };
    List bytes, bytesWithHeads, words;
};

// The names one kind of declaration fault refused ("Duplicate variable name: "
// and the names), gathered to be told in one box.
struct DeclarationFaultGroup {
    std::string lead;
    std::vector<std::string> names;
};

struct VariableState {
    std::vector<VarEntry> VarTable = std::vector<VarEntry>(kMaxVariables + 1);
    int VarCount = 0;
    std::vector<VarEntry> CompilerVars = std::vector<VarEntry>(kMaxVariables + 1);
    int CompilerVarCount = 0;
    std::vector<EquEntry> EquList = std::vector<EquEntry>(kMaxEquEntries + 1);
    int EquCount = 0;
    std::string ByteVarList, WordVarList, SByteVarList, SWordVarList, RealVarList;
    // The main window's variables list (lstVariables), as the last OK of the
    // Variables dialog outside Compile && Check built it.
    std::vector<std::string> VariableListRows;
    // Moves on with every change of an entry's name, type or size and every
    // emptying of the table; the choice lists are rebuilt when it has moved.
    unsigned VarGeneration = 0;
    mutable VariableChoiceCache VariableChoices;
    // The declaration faults of the replay under way (DeclarationReplay),
    // told when the outermost one ends.
    int DeclarationReplayDepth = 0;
    std::vector<DeclarationFaultGroup> PendingDeclarationFaults;
};

}  // namespace trell
