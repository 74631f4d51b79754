#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace qv {

// "Progress...": shown on the very first run while the loan database is
// packed and re-indexed.
class TfrmProgress : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmProgress(QWidget* owner);

    void SetStatus(const QString& text);
    void SetProgress(int percent);

    // Packs and re-indexes the loan database, saying so on the status line.
    void RunFirstRunUpkeep();

  private:
    QLabel* status_;
    QProgressBar* bar_;
};

}  // namespace qv
