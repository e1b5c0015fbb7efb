#pragma once
// Small steps the statement dialogs take to show a form's choices in their
// controls and read them back.
#include <string>
#include <vector>

#include "core/statement.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QRadioButton;
class QString;
class QWidget;

namespace trell::gui {

// Sets an option button's state, unchecked included, which an exclusive group
// would refuse.
void SetChosen(QAbstractButton* b, bool chosen);

// The option buttons that exclude one another with `b`: its button group's,
// else the auto-exclusive option buttons beside it (same parent), in the
// order they were made; empty when `b` is not an option button.
std::vector<QAbstractButton*> OptionGroup(QAbstractButton* b);

// Tab enters a group of option buttons at its chosen option (at its first
// shown one when none is chosen) and leaves the group with the next Tab, as
// the arrow keys move within it: the group's other options leave the tab
// chain and keep their click focus. Run before the focus moves by Tab, as a
// choice or a hidden option changes where the group is entered.
void KeepTabOnChosenOptions(QWidget* window);

// The chosen option of the first group of option buttons in tab order (its
// first shown one when none is chosen); nullptr when there is none.
QAbstractButton* ChosenOptionOfFirstGroup(QWidget* window);

// The control keeps its place in the layout while hidden, so that showing
// and hiding it leaves the dialog's size alone.
void KeepPlaceWhenHidden(QWidget* w);

// Gives the label room for the widest of these texts in the font that draws
// it, so that showing any of them leaves the dialog's size alone. A count of
// characters is no measure: few fonts give every character the same advance.
void RoomForTexts(QLabel* l, const std::vector<std::string>& texts);

// A dialog's bold heading label.
QLabel* Heading(QWidget* parent, const char* text, const char* name = "lblHeading");

// An option button, named.
QRadioButton* Option(QWidget* parent, const char* name, const QString& caption);

// A drop-down list of these entries, named, with nothing selected.
QComboBox* Choices(QWidget* parent, const char* name, const std::vector<std::string>& list);

// A drop-down list of variable names, wide enough for them, with the entry
// at this index selected (-1: none).
QComboBox* VariableList(QWidget* parent, const char* name, const std::vector<std::string>& items, int chosen);

// The help key the statement registry gives a statement's kind.
std::string HelpKeyOf(const Statement& st);

// Selects the entry with this text; an empty text or one not in the list
// leaves nothing selected.
void ShowChoice(QComboBox* c, const std::string& text);
// The selected entry's text, "" when nothing is selected.
std::string Chosen(const QComboBox* c);
// Adds the entries, then selects as ShowChoice does.
void FillList(QComboBox* c, const std::vector<std::string>& items, const std::string& selected);

}  // namespace trell::gui
