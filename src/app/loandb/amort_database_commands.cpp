/*
 * Provides thin commands that connect the settings' database folder to the database window, the
 * path browser and the progress window. The folder is read from AppObjects().RegIni() on every
 * call, so a folder picked with ChooseDatabaseFolder applies to the next save, load or pack.
 */
#include "app/loandb/amort_database_commands.h"

#include "app/loandb/amort_db_window.h"
#include "app/loandb/path_browser_dialog.h"
#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "app/shell/progress_window.h"
#include "core/settings/program_settings.h"

namespace qv {

std::filesystem::path LoanDatabaseFolder() {
    return std::filesystem::path(AppObjects().RegIni().DatabasePath());
}

bool SaveLoanToDatabase(QWidget* owner, TbufFlexAmort& buffer) {
    // Run is true only when the window ends accepted. A failed start, Cancel or closing the window
    // all lead to the warning.
    if (TfrmAmortDb::Run(owner, buffer, TTransferMode::Save, LoanDatabaseFolder())) {
        return true;
    }
    ShowMessage(owner, QMessageBox::Warning, QStringLiteral("This loan was not saved."));
    return false;
}

bool LoadLoanFromDatabase(QWidget* owner, TbufFlexAmort& buffer) {
    return TfrmAmortDb::Run(owner, buffer, TTransferMode::Load, LoanDatabaseFolder());
}

void ChooseDatabaseFolder(QWidget* owner) {
    TStRegIniEx& regIni = AppObjects().RegIni();
    const std::optional<QString> chosen =
        TfrmPathBrowser::Choose(owner, QString::fromStdString(regIni.DatabasePath()));
    // An empty optional means the dialog was cancelled, and the setting is then left unchanged.
    if (chosen) {
        regIni.SetDatabasePath(chosen->toStdString());
    }
}

void PackDatabase(QWidget* owner) {
    // Only a Yes answer goes on; No, or closing the box, returns without touching the database.
    if (ShowMessage(owner, QMessageBox::Information,
                    QStringLiteral("This step packs and re-indexes the database.\r\rIt should "
                                   "only be run if you are having database problems.\r\rAre you "
                                   "experiencing problems?"),
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    TfrmProgress progress(owner);
    // The progress window is shown without blocking first, so it is on screen while the pack runs;
    // the exec() call afterwards keeps it open.
    progress.show();
    RunGuarded(owner, [&progress] { progress.PackAndReindex(LoanDatabaseFolder()); });
    // The last status stays on show until the user closes the window with OK.
    progress.exec();
}

}  // namespace qv
