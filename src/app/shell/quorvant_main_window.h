#pragma once

#include <QMainWindow>
#include <array>

#include "app/shell/calculator_kinds.h"
#include "app/shell/calculator_window.h"
#include "core/settings/program_settings.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace qv {

// The main window: menus, the ten launch buttons on the painted blue
// background, and the bookkeeping of the calculator windows it opens.
class TfrmQuorvantMain : public QMainWindow {
    Q_OBJECT

  public:
    static constexpr int kSlotCount = 66;

    explicit TfrmQuorvantMain(QWidget* owner);

    // Opens the next free copy (1 or 2) of a kind, or says that both are open.
    void OpenCalculator(CalculatorKind kind);
    // Slot 1 to 66.
    CalculatorWindow* CalculatorSlot(int index) const { return slots_.at(index); }
    QMenu* WindowsMenu() const { return mnuWindows_; }
    void UpdateButtonHints();
    // Shows the tip of the day and stores its start-up box as "Tips".
    void ShowTips();

  signals:
    void Closed();

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    void BuildLaunchButtons();
    void BuildStatusBar();
    void UpdateGroupTitles();
    void UpdateWindowsMenu();
    QAction* AddToggle(QMenu* menu, const char* name, const QString& caption, bool checked,
                       void (TStRegIniEx::*setter)(bool));
    CalculatorFlags CurrentFlags() const;
    void RunFirstRunUpkeep();

    std::array<qv::CalculatorSlot, kSlotCount + 1> slots_{};  // index 0 unused
    bool firstActivation_ = false;

    QMenu* mnuWindows_ = nullptr;
    QAction* mnuShowHints_ = nullptr;
    QAction* mnuShowButtonHints_ = nullptr;
    QAction* mnuShowToolbarHints_ = nullptr;
    QAction* mnuSavePositions_ = nullptr;
    QAction* mnuRestorePositions_ = nullptr;
    QAction* mnuColorBkgrnd_ = nullptr;
    QLabel* statusVersion_ = nullptr;
    QLabel* statusNotice_ = nullptr;
};

}  // namespace qv
