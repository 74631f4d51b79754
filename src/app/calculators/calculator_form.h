#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "app/printing/report_printer.h"
#include "app/shell/calculator_window.h"
#include "core/calculators/calculator_buffer.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qv {

// The window of every calculator, built from its buffer's layout table: a "Calculator"
// page with the fields, their labels, asterisks and the seven buttons, and an "Options" page
// with the start-up choice, the defaults source and the local defaults. The window only moves
// values between its controls and the buffer's records; the buffer computes, copies, prints
// and keeps the settings. A calculator's window is this class with its buffer (see
// calculators/calculator_layout.h for the whole recipe).
class CalculatorForm : public CalculatorWindow {
    Q_OBJECT

  public:
    CalculatorForm(std::unique_ptr<TbufCalculator> buffer, QWidget* owner);
    ~CalculatorForm() override;

    TbufCalculator& Buffer() { return *buffer_; }
    // False until the first successful "&Calc".
    bool Calculated() const { return calculated_; }

    void btnCalcClick();
    void btnUndoClick();
    void btnResetClick();
    void btnCopyClick();
    void btnPrintClick();
    void btnHelpClick();
    void EnableOptions();

  signals:
    // The user changed an input since the Calculator page was last filled from the record.
    void InputEdited();

  protected:
    // For inputs a window changes on the user's behalf, with the change signals blocked.
    void NoteInputEdited();
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The record <-> controls moves; filling controls never fires their change signals.
    void ControlsToCalcRecord();
    void CalcRecordToControls();
    void ControlsToOptionsRecord();
    void OptionsRecordToControls();
    QWidget* Control(int field) const { return controls_.at(field); }

  private:
    QWidget* BuildCalculatorPage();
    QWidget* BuildOptionsPage();
    QWidget* MakeControl(FieldKind kind, std::string_view mask,
                         std::span<const std::string_view> items, bool output);
    QPushButton* MakeButton(const char* name, const QString& caption, int helpContext);
    void PageChanged(int index);
    void Start();
    void ShowAsterisk();
    void ApplyButtonHints();
    int HelpContextOfFocus() const;
    // Copy and print show the inputs of the figures: false, after saying so, while inputs
    // are edited.
    bool InputsMatchFigures();

    std::unique_ptr<TbufCalculator> buffer_;
    TReportPrinter report_;
    QTabWidget* pages_ = nullptr;
    std::vector<QLabel*> labels_;
    std::vector<QWidget*> controls_;
    std::vector<QLabel*> asterisks_;
    std::vector<QWidget*> defaultControls_;
    std::vector<QPushButton*> buttons_;
    QRadioButton* rbLastCalc_ = nullptr;
    QRadioButton* rbDefaults_ = nullptr;
    QRadioButton* rbLocal_ = nullptr;
    QRadioButton* rbGlobal_ = nullptr;
    QRadioButton* rbPublisher_ = nullptr;
    QGroupBox* gbxDefaults_ = nullptr;
    QGroupBox* gbxLocalDefaults_ = nullptr;
    QPushButton* btnCalc_ = nullptr;
    bool calculated_ = false;
    bool inputsEdited_ = false;
    bool started_ = false;
};

}  // namespace qv
