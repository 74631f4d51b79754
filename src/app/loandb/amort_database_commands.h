#pragma once

#include <filesystem>

class QWidget;

namespace qv {

class TbufFlexAmort;

// The Amortization Schedule window's commands on the loan database, used while "Quick Save &&
// Load" is off.

// The database folder of the settings.
std::filesystem::path LoanDatabaseFolder();

// The accounts-and-loans window in saving mode on the buffer's loan; unless it closes with OK,
// "This loan was not saved.". True when the loan was saved.
bool SaveLoanToDatabase(QWidget* owner, TbufFlexAmort& buffer);
// The accounts-and-loans window in loading mode; true when a loan was taken into the buffer,
// ready for its recalculation.
bool LoadLoanFromDatabase(QWidget* owner, TbufFlexAmort& buffer);
// "Set database path...": the database location dialog on the settings' folder, which keeps
// the folder chosen with OK.
void ChooseDatabaseFolder(QWidget* owner);
// "Pack && Reindex database...": asks first, then packs and re-indexes in the progress window.
void PackDatabase(QWidget* owner);

}  // namespace qv
