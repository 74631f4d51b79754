#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace qv {

// "Database Location": the folder of the loan database, typed or chosen with a folder browser.
// It closes with OK only on a folder that holds a loan database (this program's file, or a
// version-1 database's accounts table to take over).
class TfrmPathBrowser : public QDialog {
    Q_OBJECT

  public:
    // Asks for a folder, starting in the given one; empty when cancelled.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& start)>;

    TfrmPathBrowser(QWidget* owner, const QString& folder);

    // Shows the dialog modally; the chosen folder on OK.
    static std::optional<QString> Choose(QWidget* owner, const QString& folder);

    QString Folder() const;
    void SetFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }

    void btnBrowseClick();
    void btnOKClick();

  private:
    QLineEdit* oedPath_ = nullptr;
    FolderChooser chooseFolder_;
};

}  // namespace qv
