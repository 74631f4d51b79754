#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "core/amortization/amort_settings_buffer.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace qv {

// "Amortization Schedule Settings": the twelve loan settings of the current calculation of an
// Amortization Schedule window, in drop-down lists under " Calculation Settings ". The data
// live in the dialog's TbufAmortSettings; any change of a list sets its changed flag, OK
// keeps it and Cancel clears it.
class TfrmAmortSettings : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmAmortSettings(QWidget* owner = nullptr);
    ~TfrmAmortSettings() override;

    TbufAmortSettings& Buffer() { return buffer_; }
    // Shows the loan's settings in the lists and takes them back into the buffer.
    void SetSettings(const TLoanSettings& settings);

    void btnCloseClick();
    void btnCancelClick();
    void btnHelpClick();
    void cbxRateBasisChange();

    // The close box and Esc leave as Cancel does.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void RecordToControls();
    void ControlsToRecord();

    TbufAmortSettings buffer_;
    std::array<QLabel*, TbufAmortSettings::kFieldCount> labels_{};
    std::array<QComboBox*, TbufAmortSettings::kFieldCount> combos_{};
};

// Opens the dialog modally on a loan's settings. The loan's settings as the user left them
// when OK was pressed after a change; nothing on Cancel or when no list was changed.
std::optional<TLoanSettings> EditLoanSettings(QWidget* owner, const TLoanSettings& settings);

}  // namespace qv
