#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "core/amortization/amort_summary_buffer.h"

class QLabel;
class QPushButton;

namespace qv {

class EntryField;
class TbufFlexAmort;

// "Amortization Schedule Summary": the state of a calculated loan at a period or a date, what
// its extra payments did, taxes and the discounted value of the payments still due. It reads
// the loan and never changes it. The four inputs and the window's place are kept under
// "Amortization Summary".
class TfrmAmortSum : public QDialog {
    Q_OBJECT

  public:
    // ScheduleError::BufferNotInitialized without a loan.
    explicit TfrmAmortSum(TbufFlexAmort* loan, QWidget* owner = nullptr);
    ~TfrmAmortSum() override;

    TbufAmortSum& Summary() { return *summary_; }
    EntryField* PeriodField() const { return period_; }
    EntryField* DateField() const { return date_; }
    EntryField* DiscountRateField() const { return discountRate_; }
    EntryField* TaxBracketField() const { return taxBracket_; }
    EntryField* ResultField(int result) const {
        return results_.at(static_cast<std::size_t>(result));
    }

    void btnCalcClick();
    void btnCopyClick();
    void btnPrintClick();

    void done(int result) override;

  private:
    // Controls to the buffer; EFieldRange names a field that cannot be read.
    void ReadInputs();
    // As ReadInputs; false, after saying why, when a field cannot be read.
    bool TakeInputs();
    void ShowValues();
    std::string DatePicture() const;

    std::unique_ptr<TbufAmortSum> summary_;
    EntryField* period_ = nullptr;
    EntryField* date_ = nullptr;
    EntryField* discountRate_ = nullptr;
    EntryField* taxBracket_ = nullptr;
    std::array<EntryField*, TbufAmortSum::kResultCount> results_{};
};

// Opens the summary of `loan` modally over `owner`; errors are shown there.
void ShowAmortSummary(QWidget* owner, TbufFlexAmort& loan);

}  // namespace qv
