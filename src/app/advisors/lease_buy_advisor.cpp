/*
 * Builds the Lease v. Buy advisor on top of AdvisorForm. The constructor swaps two fields'
 * controls for check boxes, lays out four input pages and a cash-flow page, and adds a Charts
 * button and its own menus before Finish. The override hooks keep this window in step with the
 * form: RecordShown reapplies the override boxes, AnalysisShown refills the cash-flow table from
 * the buffer, and PageShown enables the chart commands only on the two result pages. Printing
 * picks the narrative or the cash-flow report by the tab on show, and the charts dialog is built
 * from the buffer's engine each time it opens.
 */
#include "app/advisors/lease_buy_advisor.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "app/advisors/lease_buy_charts_window.h"
#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "core/advisors/lease_buy_buffer.h"
#include "core/advisors/lease_buy_charts.h"
#include "core/base/today.h"
#include "core/settings/printer_font.h"

namespace qv {

namespace {

using B = TbufLeaseBuy;

// Help context passed to the form through optionsHelpContext for the Options page.
constexpr int kAdvisorOptionsHelp = 301;
// Pixel widths of the cash-flow table's caption column (column 0) and of each value column.
constexpr int kLabelColumnWidth = 180;
constexpr int kValueColumnWidth = 90;

// Locks the buttons on the Options page and gives the advisor's files the "lb" extension; the save
// filter is a description and a pattern joined by '|'.
AdvisorForm::Spec LeaseBuySpec() {
    return {.nextName = "btnNext",
            .nextCaption = "Ne&xt",
            .resultsNextCaption = "&More",
            .resultsPage = "Results",
            .resultsGroup = "Lease Vs Buy Results",
            .optionsLockButtons = true,
            .optionsHelpContext = kAdvisorOptionsHelp,
            .fileExtension = "lb",
            .loadDescription = "Lease Calculator (*.lb)",
            .saveFilter = "Lease Calculator (*.lb)|*.lb"};
}

// Override box tool tips: OverrideChanged shows the first while a box is checked and the second
// while it is unchecked.
const QString kOverriddenHint =
    QStringLiteral("Uncheck and program will\n\rcalculate a resale value...");
const QString kComputedHint = QStringLiteral("Check to enter your own\n\rresale value...");

}  // namespace

TadvLeaseBuy::TadvLeaseBuy(QWidget* owner)
    : AdvisorForm(std::make_unique<TbufLeaseBuy>(), LeaseBuySpec(), owner) {
    // The boxes are made here rather than by the form, so this class keeps typed pointers to them.
    // ReplaceControl runs before any page is built, so BuildPage lays out whatever control each
    // field holds at that point.
    overrideEndPurchase_ = new QCheckBox(this);
    overrideEndLease_ = new QCheckBox(this);
    ReplaceControl(B::kOverrideEndPurchase, overrideEndPurchase_);
    ReplaceControl(B::kOverrideEndLease, overrideEndLease_);
    // Toggling either box reruns OverrideChanged, which updates both end-value fields, not just
    // the one tied to that box.
    for (QCheckBox* box : {overrideEndPurchase_, overrideEndLease_}) {
        connect(box, &QCheckBox::toggled, this, &TadvLeaseBuy::OverrideChanged);
    }

    // Each page takes a contiguous range: texts from firstText up to firstField, then fields
    // firstField through lastField inclusive. The buffer's field numbering must therefore keep
    // each page's texts and fields together and in order.
    AddInputPage(BuildPage("pgGeneral", QStringLiteral(" General Information"), B::kGeneralText1,
                           B::kAsset, B::kPropTaxOnLease, QStringLiteral("1/4")),
                 QStringLiteral("General Info"));
    AddInputPage(
        BuildPage("pgPurchase", QStringLiteral(" Purchase Information "), B::kPurchaseText1,
                  B::kPrice, B::kDeductiblePercent, QStringLiteral("2/4")),
        QStringLiteral("Purchase"));
    AddInputPage(BuildPage("pgLease", QStringLiteral(" Lease Information "), B::kLeaseText1,
                           B::kLeasePmt, B::kOptionPrice, QStringLiteral("3/4")),
                 QStringLiteral("Lease"));
    AddInputPage(BuildPage("pgBusinessRules", QStringLiteral(" Business Rules "), B::kRulesText1,
                           B::kDepreciate, B::kElectric, QStringLiteral("4/4")),
                 QStringLiteral("Business Rules"));
    // The Navigate menu and CashFlowsPage both expect this page at ResultsPage() + 1, between the
    // narrative and the options.
    AddResultPage(BuildCashFlowsPage(), QStringLiteral("Cash Flows"));

    // Joins the form's button row. The PageShown(0) call at the end of the constructor starts it
    // disabled, because page 0 is not a result page.
    btnCharts_ = new QPushButton(QStringLiteral("C&harts"), this);
    btnCharts_->setObjectName(QStringLiteral("btnCharts"));
    connect(btnCharts_, &QPushButton::clicked, this, &TadvLeaseBuy::btnChartsClick);
    AddButton(btnCharts_);
    // These menus go in before Finish, which adds the "&Help" menu, so Reports, Navigate and
    // Charts come ahead of Help in the bar.
    BuildMenus();
    Finish();
    PageShown(0);
}

// The static_cast holds because the constructor handed the form a TbufLeaseBuy.
TbufLeaseBuy& TadvLeaseBuy::LeaseBuy() {
    return static_cast<TbufLeaseBuy&>(Buffer());
}

// A page: its texts, then its fields in a group box, an override box beside the end value it
// overrides, and its mark in the corner.
QWidget* TadvLeaseBuy::BuildPage(const char* name, const QString& group, int firstText,
                                 int firstField, int lastField, const QString& mark) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* box = new QVBoxLayout(page);
    // Every label numbered below firstField is one of the page's texts and is stacked above the
    // group box. For example, texts 0, 1 and 2 when firstField is 3.
    for (int text = firstText; text < firstField; ++text) {
        box->addWidget(Label(text));
    }
    auto* gbx = new QGroupBox(group);
    auto* grid = new QGridLayout(gbx);
    int row = 0;
    for (int field = firstField; field <= lastField; ++field) {
        // Row is not advanced here, so the box lands in column 2 of the row the next field takes.
        // It sits beside its end value only if that field follows it in the numbering, and it gets
        // no label of its own.
        if (field == B::kOverrideEndPurchase || field == B::kOverrideEndLease) {
            grid->addWidget(Control(field), row, 2);
            continue;
        }
        grid->addWidget(Label(field), row, 0);
        grid->addWidget(Control(field), row, 1);
        ++row;
    }
    // Only the caption column stretches, so the controls keep their width when the window widens.
    grid->setColumnStretch(0, 1);
    box->addWidget(gbx);
    box->addStretch();
    // The page mark sits bottom-right below a stretch, and every page's mark shares the object
    // name lPage.
    auto* pageMark = new QLabel(mark);
    pageMark->setObjectName(QStringLiteral("lPage"));
    box->addWidget(pageMark, 0, Qt::AlignRight);
    return page;
}

QWidget* TadvLeaseBuy::BuildCashFlowsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pgCashFlows"));
    auto* box = new QVBoxLayout(page);
    auto* gbx = new QGroupBox(QStringLiteral(" Cash Flows Report "));
    auto* inner = new QVBoxLayout(gbx);
    // One more row and column than the buffer's counts, because the fill loops run from 0 to
    // kCashFlowRows and kCashFlowColumns inclusive.
    grid_ = new QTableWidget(TbufLeaseBuy::kCashFlowRows + 1, TbufLeaseBuy::kCashFlowColumns + 1);
    grid_->setObjectName(QStringLiteral("OvcTable1"));
    // Read-only, headerless and never elided, so each cell shows the buffer's text in full.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setColumnWidth(0, kLabelColumnWidth);
    for (int column = 1; column <= TbufLeaseBuy::kCashFlowColumns; ++column) {
        grid_->setColumnWidth(column, kValueColumnWidth);
    }
    inner->addWidget(grid_);
    box->addWidget(gbx);
    return page;
}

void TadvLeaseBuy::BuildMenus() {
    QMenu* reports = MenuBar()->addMenu(QStringLiteral("&Reports"));
    reports->setObjectName(QStringLiteral("mnuReports"));
    // This Narrative item only switches to the results page; it does not print.
    reports->addAction(QStringLiteral("&Narrative"), this, [this] { ShowPage(ResultsPage()); })
        ->setObjectName(QStringLiteral("mnuNarrative"));

    QMenu* navigate = MenuBar()->addMenu(QStringLiteral("&Navigate"));
    navigate->setObjectName(QStringLiteral("mnuNavigate"));
    // The indexes are tab positions: input pages 0 to 3, then the narrative at 4, cash flows at 5
    // and options at 6. Adding an input page shifts all of the later ones.
    const std::array<std::pair<const char*, int>, 7> pages = {{{"&General Info", 0},
                                                               {"Pur&chase Info", 1},
                                                               {"&Lease Info", 2},
                                                               {"&Business Rules", 3},
                                                               {"&Narrative", 4},
                                                               {"&Cash Flows", 5},
                                                               {"&Options", 6}}};
    for (const auto& [caption, index] : pages) {
        navigate->addAction(QString::fromLatin1(caption), this, [this, index] { ShowPage(index); });
    }
    // These items run the same handlers as the Prior and Next buttons, so Next on the last input
    // page analyses just as the button does.
    navigate->addAction(QStringLiteral("&Prior"), this, &AdvisorForm::btnPriorClick);
    navigate->addAction(QStringLiteral("&Next"), this, &AdvisorForm::btnNextClick);

    // A top-level action on the menu bar with no menu beneath it; its pointer is kept so PageShown
    // can enable and disable it.
    mnuCharts_ =
        MenuBar()->addAction(QStringLiteral("Charts..."), this, &TadvLeaseBuy::btnChartsClick);
    mnuCharts_->setObjectName(QStringLiteral("mnuCharts"));
}

void TadvLeaseBuy::AnalysisShown() {
    ShowCashFlows();
}

// clearContents drops the old items but keeps the table's size. Every cell then gets a fresh item
// from CashFlowCell, with the value columns right-aligned, and the table takes ownership of each
// item through setItem.
void TadvLeaseBuy::ShowCashFlows() {
    const TbufLeaseBuy& buffer = LeaseBuy();
    grid_->clearContents();
    for (int row = 0; row <= TbufLeaseBuy::kCashFlowRows; ++row) {
        for (int column = 0; column <= TbufLeaseBuy::kCashFlowColumns; ++column) {
            auto* item =
                new QTableWidgetItem(QString::fromStdString(buffer.CashFlowCell(row, column)));
            if (column > 0) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            grid_->setItem(row, column, item);
        }
    }
}

void TadvLeaseBuy::RecordShown() {
    OverrideChanged();
}

// An end-value field is enabled only while its override box is checked. Both pairs are updated on
// every call, whichever box changed.
void TadvLeaseBuy::OverrideChanged() {
    const std::array<std::pair<QCheckBox*, int>, 2> boxes = {
        {{overrideEndPurchase_, B::kPurchaseEndValue}, {overrideEndLease_, B::kLeaseEndValue}}};
    for (const auto& [box, field] : boxes) {
        Control(field)->setEnabled(box->isChecked());
        box->setToolTip(box->isChecked() ? kOverriddenHint : kComputedHint);
    }
}

// Here "results" means the narrative or the cash-flow page. On every other page, Options included,
// the chart button and menu item are disabled.
void TadvLeaseBuy::PageShown(int page) {
    const bool results = page == ResultsPage() || page == CashFlowsPage();
    btnCharts_->setEnabled(results);
    mnuCharts_->setEnabled(results);
    if (page == CashFlowsPage()) {
        grid_->setFocus();
    }
}

// Printing is offered only on the narrative and the cash-flow page.
bool TadvLeaseBuy::PrintsOnPage(int page) const {
    return page == ResultsPage() || page == CashFlowsPage();
}

// The report is chosen by the tab on show. The cash-flow page prints the table with a time stamp,
// and any other page prints the narrative.
void TadvLeaseBuy::PrintReport(ReportCanvas& canvas) {
    const FontSpec& font = AppObjects().PrinterFont().Font();
    if (Pages()->currentIndex() == CashFlowsPage()) {
        // The date comes from Today() and the time of day from QTime::currentTime(). The two are
        // joined and formatted in the current locale's short format.
        const CalendarDate today = Today();
        const QDateTime printedAt(QDate(today.year, today.month, today.day), QTime::currentTime());
        const QString now = QLocale().toString(printedAt, QLocale::ShortFormat);
        LeaseBuy().PrintCashFlows(canvas, font, now.toStdString());
    } else {
        LeaseBuy().Print(canvas, font);
    }
}

// Runs inside RunGuarded. The charts are recomputed from the buffer's engine on every click, and
// the dialog lives on the stack, so exec blocks until it closes and the dialog is destroyed right
// after.
void TadvLeaseBuy::btnChartsClick() {
    RunGuarded(this, [this] {
        const auto charts = LeaseBuyCharts(LeaseBuy().Engine());
        TfrmLeaseBuyCharts window(charts, this);
        window.exec();
    });
}

}  // namespace qv
