/*
 * Checks the path and filter helpers behind the open and save dialogs without showing a dialog:
 * adding the default extension, building the pipe-separated filter and converting it to Qt's form,
 * and choosing the start folder.
 */
#include <QTest>

#include <filesystem>
#include <string>

#include "app/settings/file_dialog_rules.h"
#include "support/scratch_settings_folders.h"
#include "support/window_test_main.h"

using namespace qv;

// The rules behind the open and save dialogs, without a dialog.
class FileDialogRulesTest : public QObject {
    Q_OBJECT

  private slots:
    // Only the last extension of the file name is swapped. A dot in a folder name, as in
    // "/data.v2", is not taken for one, and a name already ending in the default is kept.
    void WithDefaultExtensionReplacesOrAppendsTheDefaultExtension() {
        QCOMPARE(WithDefaultExtension("x.txt", "amo"), std::string("x.amo"));
        QCOMPARE(WithDefaultExtension("/home/u/loan", "amo"), std::string("/home/u/loan.amo"));
        QCOMPARE(WithDefaultExtension("/home/u/loan.amo", "amo"), std::string("/home/u/loan.amo"));
        QCOMPARE(WithDefaultExtension("/data.v2/loan", "lb"), std::string("/data.v2/loan.lb"));
        QCOMPARE(WithDefaultExtension("my.loan.backup", "ref"), std::string("my.loan.ref"));
    }

    // The pipe form alternates description and pattern and ends with an all-files pair. In Qt form
    // each pair becomes one entry and entries are joined by ";;". "*.*" becomes "*", and
    // semicolon-separated patterns become space-separated inside parentheses.
    void DialogFiltersBuildTheOpenFilterAndConvertToQtForm() {
        QCOMPARE(OpenDialogFilter("amor", "AMORT (*.amo)"),
                 std::string("AMORT (*.amo)|*.amo|All files (*.*)|*.*"));
        QCOMPARE(DialogFilterToQt(OpenDialogFilter("amo", "AMORT (*.amo)")),
                 std::string("AMORT (*.amo);;All files (*)"));
        QCOMPARE(DialogFilterToQt("Lease files|*.lb;*.lbx"),
                 std::string("Lease files (*.lb *.lbx)"));
    }

    void DialogStartFolderFallsBackToTheDataFolder() {
        test::ScratchSettingsFolders folders;
        QCOMPARE(DialogStartFolder("/srv/loans"), std::filesystem::path("/srv/loans"));
        // An empty folder falls back to the scratch settings' Data folder, while a given folder
        // comes back unchanged.
        QCOMPARE(DialogStartFolder(""), folders.Data());
    }
};

QUORVANT_WINDOW_TEST_MAIN(FileDialogRulesTest)

#include "file_dialog_rules_test.moc"
