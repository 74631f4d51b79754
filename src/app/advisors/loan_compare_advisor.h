#pragma once

#include "app/advisors/advisor_form.h"

namespace qv {

// The Loan Comparison Advisor: both loans side by side on "Inputs", then the conclusion and
// the options.
class TadvLoanComp : public AdvisorForm {
    Q_OBJECT

  public:
    explicit TadvLoanComp(QWidget* owner);

  private:
    QWidget* BuildInputsPage();
};

}  // namespace qv
