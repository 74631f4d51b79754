/*
 * Builds a row of tool buttons, one per Button value, named, captioned and hinted from a fixed
 * table, and turns each click into the Clicked signal carrying that button's value. Follow enables
 * the buttons from the current row, the row count and the edit state. It never touches Insert and
 * Refresh, so they stay enabled as built.
 */
#include "app/loandb/db_navigator.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace qv {

namespace {

struct ButtonText {
    const char* Name;
    const char* Caption;
    const char* Hint;
};

// Indexed by Button value, so the order of entries must match the enum; the array is sized by
// Count.
constexpr std::array<ButtonText, DbNavigator::Count> kButtons = {{
    {"First", "First", "First record"},
    {"Prior", "Prior", "Prior record"},
    {"Next", "Next", "Next record"},
    {"Last", "Last", "Last record"},
    {"Insert", "Insert", "Insert record"},
    {"Delete", "Delete", "Delete record"},
    {"Edit", "Edit", "Edit record"},
    {"Post", "Post", "Post edit"},
    {"Cancel", "Cancel", "Cancel edit"},
    {"Refresh", "Refresh", "Refresh data"},
}};

}  // namespace

DbNavigator::DbNavigator(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < Count; ++i) {
        auto* button = new QToolButton(this);
        // Object names join the navigator's name and the button name: a navigator named "nav"
        // gives "navFirst".
        button->setObjectName(name + QString::fromLatin1(kButtons[i].Name));
        button->setText(QString::fromLatin1(kButtons[i].Caption));
        button->setToolTip(QString::fromLatin1(kButtons[i].Hint));
        // With NoFocus, a click leaves keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        // i is captured by value, so each lambda reports its own button.
        connect(button, &QToolButton::clicked, this,
                [this, i] { emit Clicked(static_cast<Button>(i)); });
        row->addWidget(button);
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    row->addStretch(1);
}

void DbNavigator::Follow(int current, int count, bool editing) {
    // A negative current means no current row. With count 5 and current 0, First and Prior are off
    // and Next and Last are on.
    const bool any = count > 0 && current >= 0;
    buttons_[First]->setEnabled(any && current > 0);
    buttons_[Prior]->setEnabled(any && current > 0);
    buttons_[Next]->setEnabled(any && current < count - 1);
    buttons_[Last]->setEnabled(any && current < count - 1);
    buttons_[Delete]->setEnabled(any && !editing);
    buttons_[Edit]->setEnabled(any && !editing);
    // Post and Cancel follow only the edit state, even when there are no rows.
    buttons_[Post]->setEnabled(editing);
    buttons_[Cancel]->setEnabled(editing);
}

}  // namespace qv
