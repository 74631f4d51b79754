#pragma once

#include <QDialog>
#include <optional>
#include <vector>

#include "core/amortization/schedule_event_forms.h"

namespace qv {

class EntryField;

// "Amount Copy" and "Interest Rate Copy": the value to write over a range of periods, an
// amount with its yearly increase. The dialog that opened it checks the range.
class TfrmCopyRange : public QDialog {
    Q_OBJECT

  public:
    TfrmCopyRange(const TCopyRangeFormSpec& spec, const TCopyRangeRecord& record,
                  QWidget* owner = nullptr);

    // The record as typed; a field that does not read as a number keeps its opening value.
    TCopyRangeRecord Record() const;
    EntryField* Field(std::size_t index) const { return fields_.at(index); }

    void btnHelpClick();

  private:
    bool HasIncrease() const { return fields_.size() == 4; }

    const TCopyRangeFormSpec& spec_;
    TCopyRangeRecord opened_;
    std::vector<EntryField*> fields_;
};

// Opens the dialog modally; the record typed when it closed with OK.
std::optional<TCopyRangeRecord> EditCopyRange(QWidget* owner, const TCopyRangeFormSpec& spec,
                                              const TCopyRangeRecord& record);

}  // namespace qv
