#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QString>

namespace qv::test {

// Answers an open or save dialog with `file`, typed into its name box as a user types it:
// selectFile() leaves the box alone while it has the focus. done(), not accept(): an open
// dialog checks the name against a folder listing it may still be reading, and its "File not
// found" box would wait for an answer nobody gives.
inline void ChooseFile(QFileDialog* dialog, const QString& file) {
    const QFileInfo chosen(file);
    dialog->setDirectory(chosen.absolutePath());
    dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(chosen.fileName());
    static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
}

}  // namespace qv::test
