#pragma once

#include <string>
#include <vector>

#include "core/calculators/calculator_layout.h"
#include "core/calculators/transfer_record.h"
#include "core/printing/report_canvas.h"
#include "core/settings/printer_font.h"
#include "core/text/copy_text.h"
#include "core/text/text_format.h"

namespace qv {

class TStRegIniEx;

// The picture of a date field without one of its own, in every country.
inline constexpr std::string_view kDesignedDatePicture = "mm/dd/yyyy";

// The picture a date field shows its value in: its own, or the designed one.
std::string DateFieldPicture(const FieldSpec& spec);

// The buffer every calculator window owns: its transfer records, its settings (last
// calculation, local defaults and options under the calculator name's subkey), the
// computation, the copy text and the printout. A subclass supplies the layout and Compute().
class TbufCalculator {
  public:
    explicit TbufCalculator(const CalculatorLayout& layout);
    virtual ~TbufCalculator();
    TbufCalculator(const TbufCalculator&) = delete;
    TbufCalculator& operator=(const TbufCalculator&) = delete;

    const CalculatorLayout& Layout() const { return layout_; }
    const FieldSpec& Field(int field) const { return layout_.fields[field]; }
    int FieldCount() const { return static_cast<int>(layout_.fields.size()); }
    int DefaultCount() const { return static_cast<int>(layout_.defaults.size()); }

    // Puts a value typed into a Calculator or Options field into its record, as the field
    // keeps it. Raises EFieldRange when it does not fit.
    void SetInput(int field, double value);
    void SetDefaultInput(int field, double value);
    void SetInputText(int field, std::string text);

    // Solves from CalcRecord and writes the results back into it. On an error the record is
    // left as it was and the error propagates.
    void Calc();
    // The field the last Calc solved for (whose asterisk shows), or -1.
    int SolvedField() const { return solvedField_; }

    void SetTitle(std::string caption) { Title = std::move(caption); }
    virtual std::string CopyText() const;
    virtual std::vector<CaptionValue> PrintLines() const;
    // The one-page printout in the printer font.
    virtual void Print(ReportCanvas& canvas, const FontSpec& font) const;

    // The settings: each selects the calculator name's subkey first.
    virtual void LoadLastCalc(TStRegIniEx& regIni);
    virtual void SaveLastCalc(TStRegIniEx& regIni) const;
    void LoadOptions(TStRegIniEx& regIni);
    void SaveOptions(TStRegIniEx& regIni) const;

    virtual void ApplyGlobalDefaults(const TStRegIniEx& regIni);
    virtual void ApplyLocalDefaults();
    virtual void ResetCalc();
    void ResetOptions();
    void CopyResultsFrom(const TransferRecord& other);

    // The values a window starts with when it is shown: the most recently calculated open
    // window of the kind, else what the options say.
    void ChooseStartingValues(TStRegIniEx& regIni);
    // "R&eset": the publisher's values and options, then what the stored options say.
    void Reset(TStRegIniEx& regIni);
    // Makes this buffer's record the one new windows of the kind start from.
    void MarkLastCalculated() const;

    // The text of a field's value as the copy text shows it.
    FormatArg ValueArg(int field) const;
    // As the printout shows it: dates in the picture of their field on the screen.
    FormatArg PrintArg(int field) const;
    std::string ItemText(int field) const;

    TransferRecord CalcRecord;
    OptionsTransferRecord OptionsRecord;
    std::string Title;
    // The picture dates are written in (the short date with a four-digit year).
    std::string DatePicture = std::string(kDesignedDatePicture);

  protected:
    // Solves from `record` and writes the results into it; returns the solved field or -1.
    virtual int Compute(TransferRecord& record) = 0;
    // The title's centre on the page.
    virtual double PrintCentre() const;
    // A computed value as its field keeps it; EFieldRange when it does not fit (a solved
    // count beyond the field's width is refused, never wrapped).
    double CheckedResult(int field, double value) const;

    // The subkey of the calculator's values.
    std::string SubKey() const;

  private:
    void ApplyOptions(TStRegIniEx& regIni);
    void RecomputeUnstoredOutputs();

    const CalculatorLayout& layout_;
    int solvedField_ = -1;
};

}  // namespace qv
