/*
 * Runs modal Qt file dialogs for opening and saving. Both are set up by Prepare from the rules in
 * file_dialog_rules and read back by ChosenFile. SaveFileDialog then forces the default extension
 * and, when that renames the choice onto an existing file, asks the user before returning it.
 */
#include "app/settings/file_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "app/settings/file_dialog_rules.h"
#include "app/shell/message_box.h"
#include "app/widgets/qt_text.h"

namespace qv {
namespace {

void Prepare(QFileDialog& dialog, std::string_view filter, std::string_view folder) {
    // The Qt filter list is one ";;"-joined text, so it is split back into the separate filters
    // that setNameFilters takes.
    dialog.setNameFilters(ToQString(DialogFilterToQt(filter)).split(";;"));
    dialog.setDirectory(QString::fromStdString(DialogStartFolder(folder).string()));
    dialog.setOption(QFileDialog::ReadOnly, false);
}

std::string ChosenFile(QFileDialog& dialog) {
    // A rejected dialog, or one with no selection, gives the empty text that callers treat as
    // cancel. Otherwise the result is the first selected file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

}  // namespace

std::string OpenFileDialog(std::string_view extension, std::string_view description,
                           std::string_view folder, QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    Prepare(dialog, OpenDialogFilter(extension, description), folder);
    return ChosenFile(dialog);
}

std::string SaveFileDialog(std::string_view extension, std::string_view filter,
                           std::string_view folder, QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(ToQString(extension));
    Prepare(dialog, filter, folder);
    const std::string chosen = ChosenFile(dialog);
    if (chosen.empty()) {
        return {};
    }
    // The default suffix is added only to a name without an extension, so a typed "x.txt" is
    // renamed here, for example to "x.pdf".
    const std::string file = WithDefaultExtension(chosen, extension);
    // The dialog confirmed overwriting the name typed, not the renamed one.
    if (file != chosen && QFileInfo::exists(QString::fromStdString(file)) &&
        ShowMessage(parent, QMessageBox::Warning,
                    QString::fromStdString(file) + " already exists.\nDo you want to replace it?",
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        // Answering No cancels the whole save, just as the dialog's Cancel does.
        return {};
    }
    return file;
}

}  // namespace qv
