#include "compile/ram_allocation.h"

#include <algorithm>
#include <array>

#include "compile/program_header.h"
#include "compile/status_figures.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {

int BankFirst(const Workspace& ws, int b) {
    switch (b) {
        case 0: return ws.Bank0First;
        case 1: return ws.Bank1First;
        case 2: return ws.Bank2First;
        default: return ws.Bank3First;
    }
}

int BankLast(const Workspace& ws, int b) {
    switch (b) {
        case 0: return ws.Bank0Last;
        case 1: return ws.Bank1Last;
        case 2: return ws.Bank2Last;
        default: return ws.Bank3Last;
    }
}

int LastBank(const Workspace& ws) { return ws.RamBanks == 4 ? 3 : 1; }

// A compiler variable may take the last bank's last address, unless that
// bank has no general-purpose RAM of its own (first equal to last): there the
// address is a placeholder, on some devices a special-function register.
bool CompilerVariableFits(const Workspace& ws, int address) {
    const int b = LastBank(ws);
    if (address > BankLast(ws, b)) return false;
    return !(address == BankLast(ws, b) && BankFirst(ws, b) == BankLast(ws, b));
}

int EntryBytes(const VarEntry& e) { return (e.Type == "WORD" || e.Type == "SWORD") ? 2 : 1; }

// The entries that follow a head and belong to it: the four bytes of a REAL,
// the n + 1 elements of an array (fewer when a declaration fault cut it short).
// A REAL head and a BYTE array of index 4 look alike; the entry after a REAL
// head is its byte 1, after an array head its element 0.
int RunLength(const Workspace& ws, int i) {
    const VarEntry& head = ws.VarTable[i];
    if (head.Size <= 0) return 0;
    const bool real = head.Type == "BYTE" && head.Size == 4 && i < ws.VarCount && ws.VarTable[i + 1].Key == head.Key + "1";
    const int length = real ? 4 : head.Size + 1;
    return std::min(length, ws.VarCount - i);
}

int RunBytes(const Workspace& ws, int i, int length) {
    int bytes = 0;
    for (int k = i; k <= i + length; ++k) bytes += EntryBytes(ws.VarTable[k]);
    return bytes;
}

// The highest address a user byte may take in the bank: every bank's last
// address stays free (the interrupt routine's W_TEMP on most devices), but in
// the device's last bank a word's low byte may take it.
int UserLimit(const Workspace& ws, int bank, int lastEntryBytes) {
    const int limit = BankLast(ws, bank) - 1;
    return bank == LastBank(ws) && lastEntryBytes == 2 ? limit + 1 : limit;
}

// The first bank with n consecutive free bytes; -1 when none has them.
int FirstBankWithRoom(const Workspace& ws, const std::array<int, 4>& next, int n, int lastEntryBytes) {
    for (int b = 0; b <= LastBank(ws); ++b)
        if (next[b] + n - 1 <= UserLimit(ws, b, lastEntryBytes)) return b;
    return -1;
}

std::string EquRow(const std::string& name, int address) { return name + " EQU  0x" + Hex(address); }

void AddEqu(Workspace& ws, const std::string& name, int address) {
    if (ws.EquCount >= kMaxEquEntries) return;
    ++ws.EquCount;
    ws.EquList[ws.EquCount] = {name, "0x" + Hex(address)};
}

void AddHeaderTail(Workspace& ws, const std::string& row) {
    if (ws.HeaderLineCount >= kMaxHeaderLines) return;
    ws.HeaderLines.push_back(row);
    ++ws.HeaderLineCount;
}

void AddSetupRow(Workspace& ws, const std::string& row) {
    ws.ArraySetupRows.push_back(row);
    ++ws.ArraySetupCount;
}

// The rows that load an array head with the address of its element 0.
void AddArraySetup(Workspace& ws, int headBank, int& setupBank, int elementAddress, const std::string& store) {
    AddSetupRow(ws, "MOVLW  0x" + Hex(elementAddress));
    if (headBank != setupBank) {
        if (ws.RamBanks == 2) {
            AddSetupRow(ws, headBank == 0 ? "BCF    STATUS, RP0" : "BSF    STATUS, RP0");
        } else {
            AddSetupRow(ws, (headBank == 0 || headBank == 2) ? "BCF    STATUS, RP0" : "BSF    STATUS, RP0");
            AddSetupRow(ws, (headBank == 0 || headBank == 1) ? "BCF    STATUS, RP1" : "BSF    STATUS, RP1");
        }
        setupBank = headBank;
    }
    AddSetupRow(ws, "MOVWF  " + store);
}

}  // namespace

int RamAddress(const Workspace& ws, int raw) {
    int a = raw;
    if (a >= ws.Bank0Last) a += ws.Bank1First - ws.Bank0Last;
    if (ws.RamBanks == 4) {
        if (a >= ws.Bank1Last) a += ws.Bank2First - ws.Bank1Last;
        if (a >= ws.Bank2Last) a += ws.Bank3First - ws.Bank2Last;
    }
    return a;
}

int BankOfAddress(const Workspace& ws, int address) {
    const int last = LastBank(ws);
    for (int b = 0; b <= last; ++b)
        if (address >= BankFirst(ws, b) && address <= BankLast(ws, b)) return b;
    for (int b = last; b > 0; --b)
        if (address >= BankFirst(ws, b)) return b;
    return 0;
}

void AllocateRam(Workspace& ws) {
    ws.ArraySetupCount = 0;
    ws.ArraySetupRows.assign(1, std::string());
    ws.HeaderLineCount = 0;
    ws.HeaderLines.assign(1, std::string());
    ws.DefinitionRows.clear();
    WriteProgramHeader(ws);
    ws.EquCount = 0;

    const auto stop = [&] {
        UpdateStatus(ws);
        ws.DataMemoryFull = true;
    };

    ws.DefinitionRows.push_back(";--- Compiler's variables : ------------------------");
    for (int i = 1; i <= ws.CompilerVarCount; ++i) {
        VarEntry& v = ws.CompilerVars[i];
        const int address = RamAddress(ws, ws.Bank0First + i - 1);
        if (!CompilerVariableFits(ws, address)) {
            ws.DataMemoryFullName = v.Key;
            return stop();
        }
        v.Bank = BankOfAddress(ws, address);
        for (int b = 0; b <= LastBank(ws); ++b)
            if (address == BankFirst(ws, b)) {
                ws.DefinitionRows.push_back(";==========  BANK " + std::to_string(b) + " ==========");
                break;
            }
        ws.DefinitionRows.push_back(EquRow(v.Key, address));
        AddHeaderTail(ws, EquRow(v.Key, address));
        AddEqu(ws, v.Key, address);
    }

    ws.UserVarBytes = 0;
    ws.DefinitionRows.push_back(";--- User's variables : ----------------------------");
    // The free room of each bank: the banks below the one where the compiler
    // variables end are full.
    const int last = LastBank(ws);
    const int firstFree = RamAddress(ws, ws.Bank0First + ws.CompilerVarCount);
    const int firstFreeBank = BankOfAddress(ws, firstFree);
    std::array<int, 4> next{};
    for (int b = 0; b <= last; ++b)
        next[b] = b < firstFreeBank ? BankLast(ws, b) + 1 : b == firstFreeBank ? firstFree : BankFirst(ws, b);
    int previousBank = 0;
    int setupBank = 0;
    int runEnd = 0;  // last entry of the variable, array or REAL being placed
    int address = 0;
    for (int i = 1; i <= ws.VarCount; ++i) {
        VarEntry& v = ws.VarTable[i];
        // A variable's bytes, and an array's or a REAL's whole run, stay
        // together in one bank: the pointer set-up and FSR indexing count
        // on consecutive addresses. Each goes into the first bank with room
        // for it, so room a large array left behind is used by later ones.
        if (i > runEnd) {
            const int length = RunLength(ws, i);
            const int n = RunBytes(ws, i, length);
            const int bank = FirstBankWithRoom(ws, next, n, EntryBytes(ws.VarTable[i + length]));
            if (bank < 0) {
                ws.DataMemoryFullName = v.Name;
                return stop();
            }
            address = next[bank];
            next[bank] += n;
            runEnd = i + length;
        }
        v.Bank = BankOfAddress(ws, address);
        if (v.Bank != previousBank)
            ws.DefinitionRows.push_back(";========== BANK " + std::to_string(v.Bank) + " ==========");
        previousBank = v.Bank;
        if (v.Type == "WORD" || v.Type == "SWORD") {
            ws.DefinitionRows.push_back(EquRow(v.Key + "_H", address));
            ws.DefinitionRows.push_back(EquRow(v.Key + "_L", address + 1));
            ws.UserVarBytes += 2;
            AddHeaderTail(ws, EquRow(v.Key + "_H", address));
            AddEqu(ws, v.Key + "_H", address);
            if (v.Size > 0)
                AddArraySetup(ws, v.Bank, setupBank, address > 255 ? address + 2 - 256 : address + 2, v.Key + "_H");
            AddHeaderTail(ws, EquRow(v.Key + "_L", address + 1));
            AddEqu(ws, v.Key + "_L", address + 1);
            address += 2;
        } else {
            ws.DefinitionRows.push_back(EquRow(v.Key, address));
            AddHeaderTail(ws, EquRow(v.Key, address));
            AddEqu(ws, v.Key, address);
            ++ws.UserVarBytes;
            if (v.Size > 0)
                AddArraySetup(ws, v.Bank, setupBank, address > 255 ? address + 1 - 256 : address + 1, v.Key);
            address += 1;
        }
    }

    if (ws.LibraryFileCount > 0) {
        ws.DefinitionRows.push_back(";--- Internal routines : ---------------------------");
        for (int k = 1; k <= ws.LibraryFileCount; ++k) {
            const std::string& file = ws.LibraryFiles[k];
            ws.DefinitionRows.push_back(file.substr(0, file.size() - 4));
            AddHeaderTail(ws, file);
        }
    }
    if (ws.UsedProcCount > 0) {
        ws.DefinitionRows.push_back(";--- External routines : ---------------------------");
        for (int k = 1; k <= ws.UsedProcCount; ++k) ws.DefinitionRows.push_back(ws.UsedProcSignatures[k]);
    }
    AddHeaderTail(ws, "Program_Start");
    if (ws.ArraySetupCount > 0) {
        AddHeaderTail(ws, "    ;Array definition");
        for (int k = 1; k <= ws.ArraySetupCount; ++k) AddHeaderTail(ws, "    " + ws.ArraySetupRows[k]);
        AddHeaderTail(ws, "BCF    STATUS, RP0");
        AddHeaderTail(ws, "BCF    STATUS, RP1");
        AddHeaderTail(ws, "     ;User Program");
        // The two bank rows that close the block are program words too.
        ws.HeaderWordCount += ws.ArraySetupCount + 2;
    }
    UpdateStatus(ws);
}

}  // namespace trell
