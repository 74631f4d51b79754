#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace qv {

class TSqlDialect;

// One stored value: NULL, a whole number, a real or a text (UTF-8).
using TDbValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// A failure of the database engine itself (a file that cannot be opened, a locked database, a
// full disk), with the engine's own message.
class EDbEngine : public std::runtime_error {
  public:
    explicit EDbEngine(const std::string& message) : std::runtime_error(message) {}
};

// A prepared statement whose parameters are the "?" of its text in order.
class TDbStatement {
  public:
    virtual ~TDbStatement() = default;
    // Rewinds the statement and binds every parameter.
    virtual void Bind(std::span<const TDbValue> values) = 0;
    void Bind(std::initializer_list<TDbValue> values) {
        Bind(std::span<const TDbValue>(values.begin(), values.size()));
    }
    // Runs to the next result row; false when there is none left.
    virtual bool Step() = 0;
    // A column of the current row, counted from 0.
    virtual TDbValue Column(int index) const = 0;

    // Binds, steps once and gives the first column of the first row (NULL without a row).
    TDbValue Scalar(std::initializer_list<TDbValue> values);
    // Binds and steps through to the end.
    void Run(std::span<const TDbValue> values);
    void Run(std::initializer_list<TDbValue> values) {
        Run(std::span<const TDbValue>(values.begin(), values.size()));
    }
};

// A column as the engine describes a table it holds.
struct TDbColumnInfo {
    std::string Name;
    // The type the column was declared with.
    std::string DeclaredType;
};

// An open database. Nested transactions are savepoints: each commits into the one around it,
// the outermost into the file.
class TDbConnection {
  public:
    virtual ~TDbConnection() = default;
    virtual const TSqlDialect& Dialect() const = 0;
    virtual std::unique_ptr<TDbStatement> Prepare(const std::string& sql) = 0;
    // Runs statements that take no parameters and return no rows.
    virtual void Execute(const std::string& sql) = 0;
    // The record number of the row the last insert added.
    virtual std::int64_t LastInsertRecord() const = 0;
    // The columns of a table in their order; empty for a table the database lacks.
    virtual std::vector<TDbColumnInfo> TableColumns(const std::string& table) = 0;

  protected:
    friend class TDbTransaction;
    virtual void BeginNested() = 0;
    virtual void CommitNested() = 0;
    virtual void RollbackNested() = 0;
};

// A transaction on a connection: rolled back when it goes out of scope uncommitted, so an
// exception in the middle of the work leaves the database as it was before it began.
class TDbTransaction {
  public:
    explicit TDbTransaction(TDbConnection& connection);
    ~TDbTransaction();
    TDbTransaction(const TDbTransaction&) = delete;
    TDbTransaction& operator=(const TDbTransaction&) = delete;

    void Commit();

  private:
    TDbConnection& connection_;
    bool open_ = true;
};

}  // namespace qv
