#pragma once

#include <QWidget>
#include <array>

class QToolButton;

namespace qv {

// The record navigator under a page of the database window: buttons to move through the rows
// and to insert, delete, edit, post, cancel and refresh. It only reports the button pressed;
// the window decides what each means for its rows.
class DbNavigator : public QWidget {
    Q_OBJECT

  public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh, Count };

    DbNavigator(const QString& name, QWidget* parent);

    QToolButton* ButtonOf(Button button) const { return buttons_.at(button); }
    // Enables the moves by where the current row stands and post and cancel while it is edited.
    void Follow(int current, int count, bool editing);

  signals:
    void Clicked(DbNavigator::Button button);

  private:
    std::array<QToolButton*, Count> buttons_{};
};

}  // namespace qv
