#pragma once

#include <functional>

namespace qv {

// Percent done, 0 to 100.
using UpkeepProgress = std::function<void(int percent)>;

// The first run's upkeep of the loan database: pack the tables, then rebuild
// their indexes. This is the one place the start-up reaches the database.
void PackLoanTables(const UpkeepProgress& progress);
void RebuildLoanIndexes(const UpkeepProgress& progress);

}  // namespace qv
