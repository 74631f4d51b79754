#pragma once

#include <QDialog>
#include <filesystem>

class QLabel;
class QProgressBar;

namespace qv {

// "Progress...": the window in which the loan database is packed and
// re-indexed, on the very first run and on request. It works through a data
// module of its own, whose progress the bar follows.
class TfrmProgress : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmProgress(QWidget* owner);

    void SetStatus(const QString& text);
    void SetProgress(int percent);

    // Packs and re-indexes the loan database in the folder, saying so on the
    // status line.
    void PackAndReindex(const std::filesystem::path& folder);
    // The same on the database folder of the settings.
    void RunFirstRunUpkeep();

  private:
    QLabel* status_;
    QProgressBar* bar_;
};

}  // namespace qv
