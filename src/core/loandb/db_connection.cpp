#include "core/loandb/db_connection.h"

namespace qv {

TDbValue TDbStatement::Scalar(std::initializer_list<TDbValue> values) {
    Bind(values);
    return Step() ? Column(0) : TDbValue{};
}

void TDbStatement::Run(std::span<const TDbValue> values) {
    Bind(values);
    while (Step()) {
    }
}

TDbTransaction::TDbTransaction(TDbConnection& connection) : connection_(connection) {
    connection_.BeginNested();
}

TDbTransaction::~TDbTransaction() {
    if (open_) {
        try {
            connection_.RollbackNested();
        } catch (const EDbEngine&) {
            // The engine has already rolled the transaction back when it cannot do so here.
        }
    }
}

void TDbTransaction::Commit() {
    connection_.CommitNested();
    open_ = false;
}

}  // namespace qv
