#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;

namespace qv {

// The tip of the day: one short hint about using the program at a time, with
// "Next Tip" and a "Show tips at start-up" box.
class TipDialog : public QDialog {
    Q_OBJECT

  public:
    static const QStringList& Tips();

    TipDialog(int firstTip, bool showAtStartup, QWidget* parent);

    bool ShowAtStartup() const;

  private:
    void ShowTip(int index);

    QLabel* text_;
    QCheckBox* showAtStartup_;
    int current_ = 0;
};

}  // namespace qv
