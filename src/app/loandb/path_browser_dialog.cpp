/*
 * Asks for the loan database's folder in a line edit, filled by typing or with a folder chooser.
 * It closes with OK only once TdmAmort::HoldsDatabase accepts the folder. The chooser is a
 * replaceable function that defaults to Qt's directory picker, and SetFolderChooser swaps it.
 * Folder trims the typed text, and both the chooser's starting folder and the value Choose returns
 * come from it.
 */
#include "app/loandb/path_browser_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/message_box.h"
#include "core/loandb/amort_data_module.h"

namespace qv {

namespace {

// Qt's directory picker returns an empty string when cancelled.
QString BrowseForFolder(QWidget* parent, const QString& start) {
    return QFileDialog::getExistingDirectory(
        parent, QStringLiteral("Location of Quorvant!'s DBF & NSX files."), start);
}

}  // namespace

TfrmPathBrowser::TfrmPathBrowser(QWidget* owner, const QString& folder)
    : QDialog(owner), chooseFolder_(BrowseForFolder) {
    setObjectName(QStringLiteral("frmPathBrowser"));
    setWindowTitle(QStringLiteral("Database Location"));

    auto* caption = new QLabel(QStringLiteral("Path to DBF files:"));
    oedPath_ = new QLineEdit(folder);
    oedPath_->setObjectName(QStringLiteral("oedPath"));
    oedPath_->setMinimumWidth(360);
    caption->setBuddy(oedPath_);
    auto* browse = new QPushButton(QStringLiteral("Browse..."));
    browse->setObjectName(QStringLiteral("btnBrowse"));
    // Without auto-default, Browse does not become the Enter key's button when it has focus.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &TfrmPathBrowser::btnBrowseClick);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    // accepted goes to btnOKClick rather than accept, so the folder is checked before the dialog
    // closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmPathBrowser::btnOKClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(oedPath_, 1);
    pathRow->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addLayout(pathRow);
    layout->addWidget(buttons);
}

QString TfrmPathBrowser::Folder() const {
    return oedPath_->text().trimmed();
}

void TfrmPathBrowser::btnBrowseClick() {
    // The chooser starts at the typed folder. An empty answer, as on cancel, leaves the text as it
    // was.
    const QString chosen = chooseFolder_(this, Folder());
    if (!chosen.isEmpty()) {
        oedPath_->setText(chosen);
    }
}

void TfrmPathBrowser::btnOKClick() {
    const QString folder = Folder();
    // An empty folder is refused before HoldsDatabase is asked about it.
    if (folder.isEmpty() || !TdmAmort::HoldsDatabase(folder.toStdString())) {
        ShowError(this, QStringLiteral("'") + folder + QStringLiteral("' is not a path to ") +
                            QStringLiteral("\r") + QStringLiteral("\r") +
                            QStringLiteral("the valid database file '") +
                            QString::fromLatin1(kLoanDatabaseFileName) + QStringLiteral("'."));
        // The dialog stays open with the edit focused, so the path can be corrected.
        oedPath_->setFocus();
        return;
    }
    accept();
}

std::optional<QString> TfrmPathBrowser::Choose(QWidget* owner, const QString& folder) {
    TfrmPathBrowser dialog(owner, folder);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // The dialog is still alive on the stack, so the trimmed text can be read after exec.
    return dialog.Folder();
}

}  // namespace qv
