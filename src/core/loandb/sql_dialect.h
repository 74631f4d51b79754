#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/loandb/loandb_schema.h"

namespace qv {

enum class TSqlOp { Equal, Differs, Greater, GreaterOrEqual, Less, StartsWith };

// A condition on a column, or on the record number when Column is empty, against one parameter.
// With IgnoreCase both sides are upper-cased, which the upper-cased index tags serve.
struct TSqlCondition {
    std::string_view Column;
    TSqlOp Op = TSqlOp::Equal;
    bool IgnoreCase = false;
};

// Ascending by the column (upper-cased with IgnoreCase), then by record number.
struct TSqlOrder {
    std::string_view Column;
    bool IgnoreCase = false;
};

enum class TSqlResult {
    // The record number, then every column of the table in its order.
    Rows,
    RecordNumbers,
    Count,
};

struct TSqlQuery {
    TSqlResult Result = TSqlResult::Rows;
    std::vector<TSqlCondition> Where;
    // Record-number order when none is given.
    std::optional<TSqlOrder> Order;
    bool FirstOnly = false;

    static TSqlQuery Rows(std::initializer_list<TSqlCondition> where = {}) {
        return {TSqlResult::Rows, where, std::nullopt, false};
    }
    static TSqlQuery RecordNumbers(std::initializer_list<TSqlCondition> where = {}) {
        return {TSqlResult::RecordNumbers, where, std::nullopt, false};
    }
    static TSqlQuery Count(std::initializer_list<TSqlCondition> where = {}) {
        return {TSqlResult::Count, where, std::nullopt, false};
    }
    TSqlQuery OrderedBy(std::string_view column, bool ignoreCase) const {
        TSqlQuery query = *this;
        query.Order = TSqlOrder{column, ignoreCase};
        return query;
    }
    TSqlQuery First() const {
        TSqlQuery query = *this;
        query.FirstOnly = true;
        return query;
    }
};

// Every SQL text the loan database runs is written here, from the table definitions: values
// only ever travel as parameters, and every identifier is quoted. The engine's own words (the
// record number, packing, re-indexing, savepoints) are the virtual parts.
class TSqlDialect {
  public:
    virtual ~TSqlDialect() = default;

    std::string Quote(std::string_view identifier) const;
    virtual std::string ColumnType(const TColumnDef& column) const;

    std::string CreateTable(const TTableDef& table) const;
    std::string IndexName(const TTableDef& table, const TIndexDef& index) const;
    std::string CreateIndex(const TTableDef& table, const TIndexDef& index) const;
    virtual std::string Reindex(const TTableDef& table, const TIndexDef& index) const;
    virtual std::string Pack() const;

    std::string Select(const TTableDef& table, const TSqlQuery& query) const;
    // Parameters: every column in order.
    std::string Insert(const TTableDef& table) const;
    // Parameters: the new values in the order of `columns`, then the conditions'.
    std::string Update(const TTableDef& table, std::span<const std::string_view> columns,
                       std::span<const TSqlCondition> where) const;
    std::string Delete(const TTableDef& table, std::span<const TSqlCondition> where) const;

    virtual std::string BeginSavepoint(int depth) const;
    virtual std::string ReleaseSavepoint(int depth) const;
    virtual std::string RollbackToSavepoint(int depth) const;

  protected:
    virtual std::string RecordNumber() const;

  private:
    std::string ColumnExpression(std::string_view column, bool ignoreCase) const;
    // The conditions joined by AND, their parameters numbered from `firstParameter`.
    std::string WhereClause(std::span<const TSqlCondition> where, int firstParameter) const;
};

}  // namespace qv
