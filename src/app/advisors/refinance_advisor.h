#pragma once

#include "app/advisors/advisor_form.h"

namespace qv {

// The Refinance Advisor: "General Information", "Current Financing" and "Possible Financing",
// then the narrative and the options; menus "&Reports" and "&Navigate" besides "&File".
class TadvRefinance : public AdvisorForm {
    Q_OBJECT

  public:
    explicit TadvRefinance(QWidget* owner);

  private:
    QWidget* BuildPage(const char* name, const QString& group, int firstText, int firstField,
                       int lastField, const QString& mark);
    void BuildMenus();
};

}  // namespace qv
