#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

class QAction;
class QMenu;

namespace qv {

class CalculatorWindow;

// A main-window slot: the open window it refers to, or nothing.
using CalculatorSlot = CalculatorWindow*;

// The Preferences check marks a window receives when it is opened; they stay
// with it for its whole life.
struct CalculatorFlags {
    bool buttonHints = true;
    bool restorePositions = true;
    bool savePositions = true;
    bool showHints = true;
    bool toolbarHints = true;
};

// Base of every calculator, schedule and advisor window: a non-modal
// top-level window owned by the main window. It keeps its caption, its
// position memory (subkey "<name> <instance>"), its main-window slot and its
// item in the "Windows" menu, and frees itself when closed.
class CalculatorWindow : public QWidget {
    Q_OBJECT

  public:
    // `name` is the calculator name (stem of the settings keys); the caption
    // is `captionStem` (the name when empty) followed by the instance number.
    CalculatorWindow(const QString& name, QWidget* owner, const QString& captionStem = {});

    const QString& Name() const { return name_; }
    int InstanceNumber() const { return instance_; }
    const CalculatorFlags& Flags() const { return flags_; }

    virtual void InitCalculator(int number, CalculatorSlot& slot, const CalculatorFlags& flags);
    void AddToWindowsMenu(QMenu* menu);
    void WindowsMenuItemClick();

  protected:
    // Subclasses that refuse or extend a close call this when they accept.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void SetInstance(int number);
    bool RestorePosition();
    void PlaceBesideOwner();
    void StepClearOfOpenWindows();
    std::string PositionSubkey() const;

    QString name_;
    QString captionStem_;
    int instance_ = 1;
    CalculatorSlot* slot_ = nullptr;
    CalculatorFlags flags_;
    // Whether a stored position placed the window.
    bool placed_ = false;
    QPointer<QAction> menuItem_;
    QPointer<QMenu> menu_;
};

}  // namespace qv
