#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/printing/report_printer.h"
#include "app/shell/calculator_window.h"
#include "core/calculators/calculator_buffer.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace qv {

class CalculatorOptionsPage;

// The window of every calculator, built from its buffer's layout table: a "Calculator"
// page with the fields, their labels, asterisks and the seven buttons, and an "Options" page
// with the start-up choice, the defaults source and the local defaults. The window only moves
// values between its controls and the buffer's records; the buffer computes, copies, prints
// and keeps the settings. A calculator's window is this class with its buffer (see
// calculators/calculator_layout.h for the whole recipe).
//
// A window with more to show (a schedule, a menu, a button bar of its own) adds its widgets
// around the page's field grid and the page control, and leaves out what it replaces.
class CalculatorForm : public CalculatorWindow {
    Q_OBJECT

  public:
    // What the form builds besides the fields.
    struct Parts {
        // The seven buttons under the fields, with Ctrl+P for "&Print" and Enter for "&Calc".
        bool buttons = true;
        // Fields of a caption only stand in the field grid; false when the window shows them
        // elsewhere (it takes them with Label()).
        bool placeLabels = true;
    };

    CalculatorForm(std::unique_ptr<TbufCalculator> buffer, QWidget* owner);
    CalculatorForm(std::unique_ptr<TbufCalculator> buffer, QWidget* owner, const Parts& parts);
    ~CalculatorForm() override;

    TbufCalculator& Buffer() { return *buffer_; }
    const TbufCalculator& Buffer() const { return *buffer_; }
    // True from a successful calculation until the next change of an input.
    bool Calculated() const { return calculated_; }

    void btnCalcClick();
    void btnUndoClick();
    void btnResetClick();
    void btnCopyClick();
    void btnPrintClick();
    void btnHelpClick();

    // The help topic F1 opens on a control, a page or a menu item.
    static void SetHelpContext(QObject* object, int context);

  protected:
    // Every change of an input by the user, or made on the user's behalf: the figures on show
    // no longer belong to the inputs. The form clears Calculated and turns the solved field's
    // asterisk red; a window that shows more results hides them too and calls this.
    virtual void InputChanged();
    // The field whose asterisk marks the unknown, or -1.
    virtual int SolvedField() const;

    // Takes the inputs, runs `compute` on the buffer, shows the inputs (the solved value in its
    // field), makes the record the one new windows start from and marks the unknown green.
    // An error is shown and leaves Calculated and the asterisk as they were; false then.
    bool Calculate(const std::function<void()>& compute);
    // The result state: the asterisk green while it holds, red otherwise.
    void SetCalculated(bool calculated);
    // Shows the asterisk of the solved field only, in the colour of the result state.
    void MarkUnknown();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The record <-> controls moves; filling controls never fires their change signals.
    void ControlsToCalcRecord();
    void CalcRecordToControls();
    // A field's control; nothing for a field of a caption only.
    QWidget* Control(int field) const { return controls_.at(field); }
    QLabel* Label(int field) const { return labels_.at(field); }
    // Shows a caption of the Calculator page and keeps it in the record, so that showing the
    // record again shows it too.
    void SetCaption(int field, const QString& caption);

    QTabWidget* Pages() const { return pages_; }
    // The window's box around the page control: a window puts its bars above and below.
    QVBoxLayout* WindowBox() const { return windowBox_; }
    // The Calculator page's row whose first item is the field grid.
    QBoxLayout* CalculatorRow() const { return calculatorRow_; }
    // The Options page's row whose first item is the column of group boxes.
    QBoxLayout* OptionsRow() const;

  private:
    QWidget* BuildCalculatorPage();
    QWidget* BuildOptionsPage();
    QWidget* MakeControl(FieldKind kind, std::string_view mask,
                         std::span<const std::string_view> items, bool output);
    QPushButton* MakeButton(const char* name, const QString& caption, int helpContext);
    void AddButtons(QBoxLayout* box);
    void PageChanged(int index);
    void Start();
    void ApplyButtonHints();
    int HelpContextOfFocus() const;
    // Copy and print show the inputs of the figures: false, after saying so, while inputs
    // are edited.
    bool InputsMatchFigures();

    std::unique_ptr<TbufCalculator> buffer_;
    Parts parts_;
    TReportPrinter report_;
    QTabWidget* pages_ = nullptr;
    CalculatorOptionsPage* options_ = nullptr;
    QVBoxLayout* windowBox_ = nullptr;
    QBoxLayout* calculatorRow_ = nullptr;
    std::vector<QLabel*> labels_;
    std::vector<QWidget*> controls_;
    std::vector<QLabel*> asterisks_;
    std::vector<QPushButton*> buttons_;
    QPushButton* btnCalc_ = nullptr;
    bool calculated_ = false;
    bool inputsEdited_ = false;
    bool started_ = false;
};

}  // namespace qv
