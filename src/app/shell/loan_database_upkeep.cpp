#include "app/shell/loan_database_upkeep.h"

namespace qv {

// This build has no loan database yet, so there is nothing to pack or
// re-index; both steps finish at once.
void PackLoanTables(const UpkeepProgress& progress) {
    progress(100);
}

void RebuildLoanIndexes(const UpkeepProgress& progress) {
    progress(100);
}

}  // namespace qv
