/*
 * Builds the Refinance advisor: three input pages laid out from contiguous field ranges, then
 * Reports and Navigate menus, then Finish, which adds the results and options pages. Unlike the
 * Lease v. Buy advisor, it adds no extra result pages or buttons, and all of its page layout goes
 * through BuildPage.
 */
#include "app/advisors/refinance_advisor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "core/advisors/refinance_buffer.h"

namespace qv {

namespace {

using B = TbufRefinance;

constexpr int kAdvisorOptionsHelp = 301;

// optionsLockButtons is false, so every button keeps working on the Options page, unlike the other
// two advisors.
AdvisorForm::Spec RefinanceSpec() {
    return {.nextName = "btnNext",
            .nextCaption = "Ne&xt",
            .resultsPage = "Results",
            .resultsGroup = " Results ",
            .optionsLockButtons = false,
            .optionsHelpContext = kAdvisorOptionsHelp,
            .fileExtension = "ref",
            .loadDescription = "Refinance Advisor (*.ref)",
            .saveFilter = "Refinance Advisor (*.ref)|*.ref"};
}

}  // namespace

TadvRefinance::TadvRefinance(QWidget* owner)
    : AdvisorForm(std::make_unique<TbufRefinance>(), RefinanceSpec(), owner) {
    // Pages take consecutive field ranges, each running from its first field through its last
    // inclusive. For example, the second page covers kCurrentLender through kCurrentPYR, and the
    // texts between the ranges head the next page.
    AddInputPage(BuildPage("pgGeneral", QStringLiteral(" General Information "), B::kGeneralText1,
                           B::kAsset, B::kInvestDifference, QStringLiteral("1/3")),
                 QStringLiteral("General Information"));
    AddInputPage(
        BuildPage("pgCurrent", QStringLiteral(" Current Financing Information "), B::kCurrentText1,
                  B::kCurrentLender, B::kCurrentPYR, QStringLiteral("2/3")),
        QStringLiteral("Current Financing"));
    AddInputPage(BuildPage("pgPossible", QStringLiteral(" Possible Financing "), B::kPossibleText1,
                           B::kPossibleLender, B::kPenalty, QStringLiteral("3/3")),
                 QStringLiteral("Possible Financing"));
    BuildMenus();
    Finish();
}

// A page: its texts, then its fields in a group box, and its mark in the corner.
QWidget* TadvRefinance::BuildPage(const char* name, const QString& group, int firstText,
                                  int firstField, int lastField, const QString& mark) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* box = new QVBoxLayout(page);
    // Every label numbered below firstField is one of the page's texts and is stacked above the
    // group box.
    for (int text = firstText; text < firstField; ++text) {
        box->addWidget(Label(text));
    }
    auto* gbx = new QGroupBox(group);
    auto* grid = new QGridLayout(gbx);
    for (int field = firstField; field <= lastField; ++field) {
        // The row is the field's offset from firstField, so each field in the range gets its own
        // row with a label in column 0 and a control in column 1.
        const int row = field - firstField;
        grid->addWidget(Label(field), row, 0);
        grid->addWidget(Control(field), row, 1);
    }
    grid->setColumnStretch(0, 1);
    box->addWidget(gbx);
    box->addStretch();
    auto* pageMark = new QLabel(mark);
    pageMark->setObjectName(QStringLiteral("lPage"));
    box->addWidget(pageMark, 0, Qt::AlignRight);
    return page;
}

void TadvRefinance::BuildMenus() {
    QMenu* reports = MenuBar()->addMenu(QStringLiteral("&Reports"));
    reports->setObjectName(QStringLiteral("mnuReports"));
    // Unlike the Lease v. Buy advisor, this Narrative item runs the form's print button handler
    // rather than switching page.
    reports->addAction(QStringLiteral("&Narrative"), this, &AdvisorForm::btnPrintClick)
        ->setObjectName(QStringLiteral("mnuNarrative"));

    QMenu* navigate = MenuBar()->addMenu(QStringLiteral("&Navigate"));
    navigate->setObjectName(QStringLiteral("mnuNavigate"));
    // The indexes are tab positions: the three input pages, then the narrative at 3, which equals
    // ResultsPage() while there are three input pages. Adding an input page would shift the
    // narrative's index.
    const std::array<std::pair<const char*, int>, 4> pages = {{{"General Info", 0},
                                                               {"Current Financing", 1},
                                                               {"Possible Financing", 2},
                                                               {"Narrative", 3}}};
    for (const auto& [caption, index] : pages) {
        navigate->addAction(QString::fromLatin1(caption), this, [this, index] { ShowPage(index); });
    }
    navigate->addAction(QStringLiteral("Options"));
    // Prior and Next call the same handlers as the buttons, so Next on the last input page
    // analyses.
    navigate->addAction(QStringLiteral("Prior"), this, &AdvisorForm::btnPriorClick);
    navigate->addAction(QStringLiteral("Next"), this, &AdvisorForm::btnNextClick);
}

}  // namespace qv
