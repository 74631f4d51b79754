/*
 * Builds the SQL text for the loan database from TTableDef definitions: table and index creation,
 * selects, inserts, updates, deletes and savepoints. Identifiers always go through Quote, and
 * values appear only as numbered ?N parameters. WhereClause numbers its parameters from a given
 * start, so Update can put its SET values first. ColumnExpression turns an empty column name into
 * the record number and wraps a column in upper() for case-blind conditions and orders. The
 * virtual members supply the engine-specific words, and the other statements are assembled from
 * them.
 */
#include "core/loandb/sql_dialect.h"

namespace qv {

namespace {

// Parameters are numbered, so one number can appear twice in a statement and still bind one value,
// as StartsWith does; 3 gives ?3.
std::string Parameter(int number) {
    return "?" + std::to_string(number);
}

std::string Upper(const std::string& expression) {
    return "upper(" + expression + ")";
}

}  // namespace

// Each embedded double quote is doubled inside the surrounding quotes, so the name a"b becomes
// "a""b".
std::string TSqlDialect::Quote(std::string_view identifier) const {
    std::string quoted = "\"";
    for (const char c : identifier) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

// Date and Logical carry no width; a numeric column of width 10 with 2 decimals gives
// NUMERIC(10,2).
std::string TSqlDialect::ColumnType(const TColumnDef& column) const {
    switch (column.Kind) {
        case TColumnKind::Character:
            return "CHAR(" + std::to_string(column.Width) + ")";
        case TColumnKind::Numeric:
            return "NUMERIC(" + std::to_string(column.Width) + "," +
                   std::to_string(column.Decimals) + ")";
        case TColumnKind::Date:
            return "DATE";
        case TColumnKind::Logical:
            return "LOGICAL";
    }
    // Reached only for a kind outside the four enumerators, which CreateTable would then declare
    // with no type.
    return "";
}

// Columns are declared in definition order, which Insert parameters and Rows results rely on. IF
// NOT EXISTS leaves an existing table as it is, even if its columns differ.
std::string TSqlDialect::CreateTable(const TTableDef& table) const {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + Quote(table.Name) + " (";
    for (std::size_t i = 0; i < table.Columns.size(); ++i) {
        sql += (i ? ", " : "") + Quote(table.Columns[i].Name) + " " + ColumnType(table.Columns[i]);
    }
    return sql + ")";
}

// The table name is prefixed so that equal tags on different tables get different index names;
// table LOANS with tag ACCT gives LOANS_ACCT.
std::string TSqlDialect::IndexName(const TTableDef& table, const TIndexDef& index) const {
    return std::string(table.Name) + "_" + std::string(index.Tag);
}

std::string TSqlDialect::CreateIndex(const TTableDef& table, const TIndexDef& index) const {
    return "CREATE INDEX IF NOT EXISTS " + Quote(IndexName(table, index)) + " ON " +
           Quote(table.Name) + " (" + ColumnExpression(index.Column, index.UpperCased) + ")";
}

std::string TSqlDialect::Reindex(const TTableDef& table, const TIndexDef& index) const {
    return "REINDEX " + Quote(IndexName(table, index));
}

std::string TSqlDialect::Pack() const {
    return "VACUUM";
}

// Rows and RecordNumbers put the record number first, so callers read it at column 0 and table
// columns from 1. Count gets no ORDER BY. Every ordered result ends with the record number, so
// rows with equal keys come back in a repeatable order, and FirstOnly takes the first row of that
// order.
std::string TSqlDialect::Select(const TTableDef& table, const TSqlQuery& query) const {
    std::string sql = "SELECT ";
    switch (query.Result) {
        case TSqlResult::Rows:
            sql += RecordNumber();
            for (const TColumnDef& column : table.Columns) {
                sql += ", " + Quote(column.Name);
            }
            break;
        case TSqlResult::RecordNumbers:
            sql += RecordNumber();
            break;
        case TSqlResult::Count:
            sql += "count(*)";
            break;
    }
    sql += " FROM " + Quote(table.Name) + WhereClause(query.Where, 1);
    if (query.Result != TSqlResult::Count) {
        sql += " ORDER BY ";
        if (query.Order) {
            sql += ColumnExpression(query.Order->Column, query.Order->IgnoreCase) + ", ";
        }
        sql += RecordNumber();
    }
    if (query.FirstOnly) {
        sql += " LIMIT 1";
    }
    return sql;
}

// Parameters follow the column order, so a table of three columns binds its values as ?1, ?2, ?3.
std::string TSqlDialect::Insert(const TTableDef& table) const {
    std::string names;
    std::string values;
    for (std::size_t i = 0; i < table.Columns.size(); ++i) {
        names += (i ? ", " : "") + Quote(table.Columns[i].Name);
        values += (i ? ", " : "") + Parameter(static_cast<int>(i) + 1);
    }
    return "INSERT INTO " + Quote(table.Name) + " (" + names + ") VALUES (" + values + ")";
}

// SET values take ?1..?k and the conditions continue from k+1; two columns and one condition bind
// as ?1, ?2, then ?3. Each name is looked up through Column, and the stored Name is what gets
// quoted.
std::string TSqlDialect::Update(const TTableDef& table, std::span<const std::string_view> columns,
                                std::span<const TSqlCondition> where) const {
    std::string sql = "UPDATE " + Quote(table.Name) + " SET ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + Quote(table.Column(columns[i]).Name) + " = " +
               Parameter(static_cast<int>(i) + 1);
    }
    return sql + WhereClause(where, static_cast<int>(columns.size()) + 1);
}

std::string TSqlDialect::Delete(const TTableDef& table,
                                std::span<const TSqlCondition> where) const {
    return "DELETE FROM " + Quote(table.Name) + WhereClause(where, 1);
}

// Savepoint names come from the nesting depth, so depth 2 is "level2"; begin, release and rollback
// meet only when given the same depth.
std::string TSqlDialect::BeginSavepoint(int depth) const {
    return "SAVEPOINT " + Quote("level" + std::to_string(depth));
}

std::string TSqlDialect::ReleaseSavepoint(int depth) const {
    return "RELEASE SAVEPOINT " + Quote("level" + std::to_string(depth));
}

std::string TSqlDialect::RollbackToSavepoint(int depth) const {
    return "ROLLBACK TO SAVEPOINT " + Quote("level" + std::to_string(depth));
}

std::string TSqlDialect::RecordNumber() const {
    return "rowid";
}

// An empty column stands for the record number, so a condition or order on "" works on rowid.
std::string TSqlDialect::ColumnExpression(std::string_view column, bool ignoreCase) const {
    const std::string plain = column.empty() ? RecordNumber() : Quote(column);
    return ignoreCase ? Upper(plain) : plain;
}

// Each condition takes the next parameter number. With IgnoreCase the parameter is upper-cased as
// well, so both sides compare in one case.
std::string TSqlDialect::WhereClause(std::span<const TSqlCondition> where,
                                     int firstParameter) const {
    std::string sql;
    int number = firstParameter;
    for (const TSqlCondition& condition : where) {
        const std::string column = ColumnExpression(condition.Column, condition.IgnoreCase);
        std::string value = Parameter(number++);
        if (condition.IgnoreCase) {
            value = Upper(value);
        }
        sql += sql.empty() ? " WHERE " : " AND ";
        switch (condition.Op) {
            case TSqlOp::Equal:
                sql += column + " = " + value;
                break;
            case TSqlOp::Differs:
                // IS NOT rather than <> makes a NULL column count as differing from a non-NULL
                // value; <> would yield NULL there and drop the row.
                sql += column + " IS NOT " + value;
                break;
            case TSqlOp::Greater:
                sql += column + " > " + value;
                break;
            case TSqlOp::GreaterOrEqual:
                sql += column + " >= " + value;
                break;
            case TSqlOp::Less:
                sql += column + " < " + value;
                break;
            case TSqlOp::StartsWith:
                // Compares the column's first length(value) characters with the value, using the
                // one parameter number twice. Value AB against column ABC gives substr AB, so the
                // row matches. An empty value matches every non-NULL column.
                sql += "substr(" + column + ", 1, length(" + value + ")) = " + value;
                break;
        }
    }
    return sql;
}

}  // namespace qv
