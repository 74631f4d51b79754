/*
 * Provides a stay-on-top dialog with a bar from 0 to 100, a status label and an OK button, centred
 * on its owner. PackAndReindex opens a data module on the folder, routes its progress to the bar,
 * and sets the status line before and after packing and re-indexing. SetStatus and SetProgress
 * pump pending non-input events so the dialog repaints during the long synchronous work without
 * taking clicks.
 */
#include "app/shell/progress_window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/loandb/amort_database_commands.h"
#include "core/loandb/amort_data_module.h"

namespace qv {

TfrmProgress::TfrmProgress(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Progress..."));
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setRange(0, 100);
    bar_->setValue(0);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lStatus"));
    status_->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar_);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    setFixedWidth(320);
    if (owner != nullptr) {
        // adjustSize comes first so rect() has the laid-out height when the dialog is centred on
        // the owner's frame.
        adjustSize();
        move(owner->frameGeometry().center() - rect().center());
    }
}

void TfrmProgress::SetStatus(const QString& text) {
    status_->setText(text);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmProgress::SetProgress(int percent) {
    bar_->setValue(percent);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmProgress::PackAndReindex(const std::filesystem::path& folder) {
    TdmAmort module(folder);
    module.SetProgress([this](int percent) { SetProgress(percent); });
    SetStatus(QStringLiteral("Packing..."));
    module.PackTables();
    SetStatus(QStringLiteral("Finished"));
    // Resets the bar so the index step counts up from zero again.
    SetProgress(0);
    SetStatus(QStringLiteral("Creating indicies..."));
    module.RebuildIndexes();
    SetStatus(QStringLiteral("Finished"));
}

void TfrmProgress::RunFirstRunUpkeep() {
    PackAndReindex(LoanDatabaseFolder());
}

}  // namespace qv
