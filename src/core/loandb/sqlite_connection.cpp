/*
 * Implements the connection and statement interfaces over the SQLite C library, turning each
 * non-OK result into EDbEngine with the engine's message. A connection owns the database handle
 * and a TSqlDialect. The statements it prepares borrow that handle, so they must not outlive the
 * connection. Nested transactions are savepoints named by a depth counter the connection keeps, so
 * BeginNested must be paired in order with CommitNested or RollbackNested. A statement is reused
 * through Bind, which resets it, followed by Step and Column to read rows.
 */
#include "core/loandb/sqlite_connection.h"

#include <sqlite3.h>

#include <string>
#include <type_traits>

#include "core/loandb/sql_dialect.h"

namespace qv {

namespace {

// How long a connection waits for another connection's lock before the engine reports it busy:
// five seconds.
constexpr int kBusyTimeoutMs = 5000;

struct TCloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct TFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using TDatabaseHandle = std::unique_ptr<sqlite3, TCloseDatabase>;
using TStatementHandle = std::unique_ptr<sqlite3_stmt, TFinalize>;

// Without a handle there is no error message to read, and the only cause left is a failed
// allocation.
[[noreturn]] void Fail(sqlite3* db, const std::string& context) {
    throw EDbEngine(context + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void Check(sqlite3* db, int result, const char* context) {
    if (result != SQLITE_OK) {
        Fail(db, context);
    }
}

class TSqliteStatement : public TDbStatement {
  public:
    TSqliteStatement(sqlite3* db, TStatementHandle statement)
        : db_(db), statement_(std::move(statement)) {}

    // Resets the statement so it can be bound again after an earlier run. Value i goes to
    // parameter i+1, matching the dialect's ?N numbering. Text is bound with SQLITE_TRANSIENT, so
    // SQLite copies it and the caller's strings need not outlive the call.
    void Bind(std::span<const TDbValue> values) override {
        sqlite3_stmt* s = statement_.get();
        sqlite3_reset(s);
        Check(db_, sqlite3_clear_bindings(s), "Clearing parameters");
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            const int result = std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::monostate>) {
                        return sqlite3_bind_null(s, n);
                    } else if constexpr (std::is_same_v<T, std::int64_t>) {
                        return sqlite3_bind_int64(s, n, v);
                    } else if constexpr (std::is_same_v<T, double>) {
                        return sqlite3_bind_double(s, n, v);
                    } else {
                        return sqlite3_bind_text(s, n, v.data(), static_cast<int>(v.size()),
                                                 SQLITE_TRANSIENT);
                    }
                },
                values[i]);
            Check(db_, result, "Binding a parameter");
        }
    }

    // Returns true for each row and false once the statement is done. Any other result resets the
    // statement before throwing, so it can be bound and run again.
    bool Step() override {
        const int result = sqlite3_step(statement_.get());
        if (result == SQLITE_ROW) {
            return true;
        }
        if (result == SQLITE_DONE) {
            return false;
        }
        sqlite3_reset(statement_.get());
        Fail(db_, "Running a statement");
    }

    // The alternative is chosen from each value's stored type, so one column can come back as an
    // integer in one row and a double in another. Text and blobs become a string of the reported
    // byte count; a null text pointer becomes an empty string.
    TDbValue Column(int index) const override {
        sqlite3_stmt* s = statement_.get();
        switch (sqlite3_column_type(s, index)) {
            case SQLITE_INTEGER:
                return static_cast<std::int64_t>(sqlite3_column_int64(s, index));
            case SQLITE_FLOAT:
                return sqlite3_column_double(s, index);
            case SQLITE_NULL:
                return std::monostate{};
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
                return std::string(text ? text : "",
                                   static_cast<std::size_t>(sqlite3_column_bytes(s, index)));
            }
        }
    }

  private:
    sqlite3* db_;
    TStatementHandle statement_;
};

class TSqliteConnection : public TDbConnection {
  public:
    // The handle is owned before the result is checked, so the deleter closes even a failed open.
    // Extended result codes are switched on before the busy timeout is set.
    explicit TSqliteConnection(const std::filesystem::path& file) {
        sqlite3* db = nullptr;
        const int result =
            sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(db);
        if (result != SQLITE_OK) {
            Fail(db, "Opening " + file.string());
        }
        sqlite3_extended_result_codes(db, 1);
        Check(db, sqlite3_busy_timeout(db, kBusyTimeoutMs), "Setting the lock timeout");
    }

    const TSqlDialect& Dialect() const override { return dialect_; }

    // The statement is owned before the check, so whatever a failed prepare produced is still
    // finalized.
    std::unique_ptr<TDbStatement> Prepare(const std::string& sql) override {
        sqlite3_stmt* statement = nullptr;
        const int result = sqlite3_prepare_v2(db_.get(), sql.c_str(), static_cast<int>(sql.size()),
                                              &statement, nullptr);
        TStatementHandle handle(statement);
        Check(db_.get(), result, "Preparing a statement");
        return std::make_unique<TSqliteStatement>(db_.get(), std::move(handle));
    }

    // For SQL without parameters; sqlite3_exec runs every statement in the text in turn.
    void Execute(const std::string& sql) override {
        Check(db_.get(), sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr),
              "Running a statement");
    }

    std::int64_t LastInsertRecord() const override { return sqlite3_last_insert_rowid(db_.get()); }

    std::vector<TDbColumnInfo> TableColumns(const std::string& table) override {
        auto statement = Prepare("SELECT name, type FROM pragma_table_info(?1)");
        statement->Bind({table});
        std::vector<TDbColumnInfo> columns;
        while (statement->Step()) {
            columns.push_back({std::get<std::string>(statement->Column(0)),
                               std::get<std::string>(statement->Column(1))});
        }
        return columns;
    }

  protected:
    // The new savepoint is named for depth+1, and the counter rises only after SAVEPOINT
    // succeeded.
    void BeginNested() override {
        Execute(dialect_.BeginSavepoint(depth_ + 1));
        ++depth_;
    }

    // Releasing the innermost savepoint merges its changes into the enclosing level, which at the
    // outermost level commits the transaction.
    void CommitNested() override {
        Execute(dialect_.ReleaseSavepoint(depth_));
        --depth_;
    }

    // The counter drops first, so it stays in step even if the statements below throw. Rolling
    // back to a savepoint leaves it open, so it is released afterwards.
    void RollbackNested() override {
        const int depth = depth_--;
        if (sqlite3_get_autocommit(db_.get())) {
            // The engine rolled the whole transaction back on its own (a full disk, an I/O
            // error); there is no savepoint left to return to.
            return;
        }
        Execute(dialect_.RollbackToSavepoint(depth));
        Execute(dialect_.ReleaseSavepoint(depth));
    }

  private:
    TDatabaseHandle db_;
    TSqlDialect dialect_;
    int depth_ = 0;
};

}  // namespace

std::unique_ptr<TDbConnection> OpenSqliteDatabase(const std::filesystem::path& file) {
    return std::make_unique<TSqliteConnection>(file);
}

}  // namespace qv
