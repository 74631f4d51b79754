#include "app/calculators/affordable_house_calculator.h"

#include <QGridLayout>
#include <QLabel>

#include "core/calculators/affordable_house_buffer.h"

namespace qv {

TcalcAffHse::TcalcAffHse(QWidget* owner) : CalculatorForm(std::make_unique<TbufAffHse>(), owner) {
    // The sentence is a label of its own, across the page under the figures; the table's
    // field for it holds no value to show.
    Control(TbufAffHse::kResult)->hide();
    auto* result = findChild<QLabel*>(QStringLiteral("lResult"));
    result->setWordWrap(true);
    for (auto* grid : findChildren<QGridLayout*>()) {
        if (const int at = grid->indexOf(result); at >= 0) {
            int row = 0;
            int column = 0;
            int rows = 0;
            int columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            grid->removeWidget(result);
            grid->addWidget(result, row, 0, 1, grid->columnCount());
        }
    }
}

}  // namespace qv
