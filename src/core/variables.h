#pragma once
#include <string>
#include <vector>

namespace trell {
struct Workspace;

// The Variables dialog's controls: the five declaration boxes.
struct VariablesForm {
    std::string txt1 = "";  // BYTE
    std::string txt2 = "";  // WORD
    std::string txt3 = "";  // SBYTE
    std::string txt4 = "";  // SWORD
    std::string txt5 = "";  // REAL
};

// The dialog as the Variables button opens it: each box holds its list.
VariablesForm VariablesFormFromLists(const Workspace& ws);
// Clear: empties the five boxes; the lists and the table change only at OK.
void VariablesClear(VariablesForm& form);
// What a faulty item does to the items after it: the dialog stops at the
// first fault; lines replayed from a file refuse the faulty item alone, so
// that one bad name cannot take the declarations of other lines with it.
enum class DeclarationFaults { StopAtFirst, SkipItem };
// OK: rebuilds VarTable from the boxes, checks every name (faults in a
// message box titled "Error detected"), allocates RAM, refills the variables
// list, stores the five lists and, in text-editor mode, types the
// declaration lines into the editor.
void VariablesOk(Workspace& ws, VariablesForm& form, DeclarationFaults rule = DeclarationFaults::StopAtFirst);
// A replay of program lines (a file opened, the editor's text read back, a
// compile): each declaration line runs OK over the whole lists read so far,
// so a name refused at one line would be refused again at every later one.
// While a replay lasts the declaration faults are gathered; when the
// outermost one ends they are told once, one box per kind of fault naming
// every name it refused ("Too many variables (...): V500, V501, ...").
// Outside a replay one OK is one replay of its own.
class DeclarationReplay {
public:
    explicit DeclarationReplay(Workspace& ws);
    ~DeclarationReplay();
    DeclarationReplay(const DeclarationReplay&) = delete;
    DeclarationReplay& operator=(const DeclarationReplay&) = delete;

private:
    Workspace& ws_;
};
// The rows of the main window's variables list for the current table.
std::vector<std::string> VariableListing(const Workspace& ws);
// Whether a name is one of the program's compiler variables, case ignored.
bool IsCompilerVariableName(const Workspace& ws, const std::string& name);
// The one-byte types ("BYTE", "SBYTE") and the two-byte types ("WORD", "SWORD").
bool IsByteType(const std::string& type);
bool IsWordType(const std::string& type);

inline constexpr const char* kVariablesHelpKey = "Variables";
}  // namespace trell
