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

std::vector<QAbstractButton*> OptionGroup(QAbstractButton* b) {
    std::vector<QAbstractButton*> members;
    if (!qobject_cast<QRadioButton*>(b)) return members;
    if (QButtonGroup* group = b->group()) {
        if (!group->exclusive()) return {b};
        for (QAbstractButton* m : group->buttons()) members.push_back(m);
        return members;
    }
    if (!b->autoExclusive() || !b->parentWidget()) return {b};
    for (QRadioButton* m : b->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (m->autoExclusive() && !m->group()) members.push_back(m);
    return members;
}

namespace {
// Where Tab enters the group: the chosen option, else the first one shown.
QAbstractButton* Entry(const std::vector<QAbstractButton*>& group, QWidget* window) {
    QAbstractButton* first = nullptr;
    for (QAbstractButton* m : group) {
        if (!m->isVisibleTo(window) || !m->isEnabled()) continue;
        if (m->isChecked()) return m;
        if (!first) first = m;
    }
    return first;
}
}  // namespace

void KeepTabOnChosenOptions(QWidget* window) {
    for (QRadioButton* b : window->findChildren<QRadioButton*>()) {
        if (!(b->focusPolicy() & Qt::ClickFocus)) continue;
        const std::vector<QAbstractButton*> group = OptionGroup(b);
        b->setFocusPolicy(Entry(group, window) == b ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

QAbstractButton* ChosenOptionOfFirstGroup(QWidget* window) {
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        auto* b = qobject_cast<QRadioButton*>(w);
        if (b && window->isAncestorOf(b) && b->isVisibleTo(window) && b->isEnabled() &&
            (b->focusPolicy() & Qt::ClickFocus))
            return Entry(OptionGroup(b), window);
    }
    return nullptr;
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
