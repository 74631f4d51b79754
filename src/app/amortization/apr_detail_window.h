#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "core/amortization/apr_detail_report.h"
#include "core/apr/apr_detail.h"

class QLineEdit;

namespace qv {

// "APR Detail": the 26 figures behind a schedule's APR, read-only in two columns, with
// "Close", "Cop&y", "&Print" and "&Help". A modal window: it shows the schedule as it stood
// when the APR was computed. Its place is kept under "Annual Percentage Rate" when the
// Preferences say to save and restore positions.
class TfrmAprDetail : public QDialog {
    Q_OBJECT

  public:
    using DateFormatter = std::function<std::string(TDayNumber)>;

    // The settings key of the window's position.
    static const std::string& PositionKey();

    TfrmAprDetail(const TAprDetail& detail, DateFormatter formatDate, QWidget* owner = nullptr);
    ~TfrmAprDetail() override;

    // The figures' fields in the order of the copy text (left, right of each pair in turn).
    QLineEdit* Field(int index) const { return fields_.at(index); }

    void btnCloseClick();
    void btnCopyClick();
    void btnPrintClick();
    void btnHelpClick();

    void done(int result) override;

  private:
    TAprDetail detail_;
    DateFormatter formatDate_;
    std::array<QLineEdit*, kAprDetailFieldCount> fields_{};
};

// Shows the APR detail of a schedule modally over `owner`, its dates in the user's short-date
// picture with a four-digit year.
void ShowAprDetail(QWidget* owner, const TAprDetail& detail);

}  // namespace qv
