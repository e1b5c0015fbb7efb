#include "core/gui/form_controls.h"

#include <algorithm>
#include <cmath>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QRadioButton>

namespace trell::gui {

void SetChosen(QAbstractButton* b, bool chosen) {
    QButtonGroup* group = b->group();
    if (group) group->setExclusive(false);
    b->setAutoExclusive(false);
    b->setChecked(chosen);
    b->setAutoExclusive(true);
    if (group) group->setExclusive(true);
}

void KeepPlaceWhenHidden(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

void RoomForTexts(QLabel* l, const std::vector<std::string>& texts) {
    const QFontMetricsF fm(l->font());
    qreal widest = 0;
    for (const std::string& t : texts) widest = std::max(widest, fm.horizontalAdvance(QString::fromStdString(t)));
    // The label asks for its text's advance rounded up, plus its margins.
    const QMargins m = l->contentsMargins();
    l->setMinimumWidth(static_cast<int>(std::ceil(widest)) + m.left() + m.right() + 2 * l->margin());
}

QLabel* Heading(QWidget* parent, const char* text, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QRadioButton* Option(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QComboBox* Choices(QWidget* parent, const char* name, const std::vector<std::string>& list) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (const std::string& s : list) c->addItem(QString::fromStdString(s));
    c->setCurrentIndex(-1);
    return c;
}

QComboBox* VariableList(QWidget* parent, const char* name, const std::vector<std::string>& items, int chosen) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    c->setMinimumWidth(160);
    for (const std::string& i : items) c->addItem(QString::fromStdString(i));
    c->setCurrentIndex(chosen);
    return c;
}

std::string HelpKeyOf(const Statement& st) { return st.helpKey(); }

void ShowChoice(QComboBox* c, const std::string& text) {
    c->setCurrentIndex(text.empty() ? -1 : c->findText(QString::fromStdString(text)));
}

std::string Chosen(const QComboBox* c) { return c->currentIndex() < 0 ? std::string() : c->currentText().toStdString(); }

void FillList(QComboBox* c, const std::vector<std::string>& items, const std::string& selected) {
    for (const std::string& item : items) c->addItem(QString::fromStdString(item));
    ShowChoice(c, selected);
}

}  // namespace trell::gui
