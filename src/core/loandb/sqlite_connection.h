#pragma once

#include <filesystem>
#include <memory>

#include "core/loandb/db_connection.h"

namespace qv {

// Opens the SQLite database file, creating it when absent; EDbEngine when it cannot be opened.
// A connection waits a few seconds for another one's write lock before it gives up.
std::unique_ptr<TDbConnection> OpenSqliteDatabase(const std::filesystem::path& file);

}  // namespace qv
