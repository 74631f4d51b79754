#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/calculators/calculator_buffer.h"

class QBoxLayout;
class QGroupBox;
class QRadioButton;

namespace qv {

class TStRegIniEx;

// The "Options" page of every calculator and advisor: what the window opens with, where the
// defaults come from, and the window's own local defaults. The page moves values between its
// controls and the buffer's options record; the buffer keeps them in the settings.
class CalculatorOptionsPage : public QWidget {
  public:
    // Makes the entry control of one local default (a field of a caption only never asks).
    using ControlFactory = std::function<QWidget*(const DefaultFieldSpec&)>;

    CalculatorOptionsPage(TbufCalculator& buffer, const QString& localDefaultsCaption,
                          const ControlFactory& makeControl);

    // The page's row whose first item is the column of group boxes: a window adds beside it.
    QBoxLayout* Row() const { return row_; }
    bool LastCalcChosen() const;

    // The record <-> controls moves; filling controls never fires their change signals.
    void ControlsToRecord();
    void RecordToControls();
    // Shows the record and enables the groups that apply to the choices in it.
    void Show();
    // Leaving the page keeps what was chosen; entering it shows what the settings hold.
    void Leave(TStRegIniEx& regIni);
    void Enter(TStRegIniEx& regIni);

  private:
    void EnableGroups();

    TbufCalculator& buffer_;
    QBoxLayout* row_ = nullptr;
    std::vector<QWidget*> defaultControls_;
    QRadioButton* rbLastCalc_ = nullptr;
    QRadioButton* rbDefaults_ = nullptr;
    QRadioButton* rbLocal_ = nullptr;
    QRadioButton* rbGlobal_ = nullptr;
    QRadioButton* rbPublisher_ = nullptr;
    QGroupBox* gbxDefaults_ = nullptr;
    QGroupBox* gbxLocalDefaults_ = nullptr;
};

}  // namespace qv
