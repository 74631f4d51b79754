#include "app/shell/calculator_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/shell/app_objects.h"
#include "app/shell/window_position.h"
#include "core/settings/global_value_names.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

constexpr int kOwnerGap = 8;
// About a title bar's height.
constexpr int kCascadeStep = 28;

}  // namespace

CalculatorWindow::CalculatorWindow(const QString& name, QWidget* owner, const QString& captionStem)
    : QWidget(owner, Qt::Window),
      name_(name),
      captionStem_(captionStem.isEmpty() ? name : captionStem) {
    setAttribute(Qt::WA_DeleteOnClose);
    SetInstance(1);
    // A new window starts where copy 1 was left, whatever the restore flag.
    placed_ = RestorePosition();

    auto& regIni = AppObjects().RegIni();
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\" + name_.toStdString());
    regIni.WriteInteger(kValueRunTimes, regIni.ReadInteger(kValueRunTimes, 0) + 1);
}

void CalculatorWindow::InitCalculator(int number, CalculatorSlot& slot,
                                      const CalculatorFlags& flags) {
    slot_ = &slot;
    flags_ = flags;
    SetInstance(number);
    if (flags_.restorePositions) {
        placed_ = RestorePosition() || placed_;
    }
    if (!placed_) {
        PlaceBesideOwner();
    }
    StepClearOfOpenWindows();
    show();
}

void CalculatorWindow::AddToWindowsMenu(QMenu* menu) {
    menu_ = menu;
    menuItem_ = new QAction(windowTitle(), menu);
    connect(menuItem_, &QAction::triggered, this, &CalculatorWindow::WindowsMenuItemClick);
    menu->addAction(menuItem_);
}

void CalculatorWindow::WindowsMenuItemClick() {
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

void CalculatorWindow::closeEvent(QCloseEvent* event) {
    if (flags_.savePositions) {
        SaveWindowPosition(*this, PositionSubkey());
    }
    if (slot_ != nullptr && *slot_ == this) {
        *slot_ = nullptr;
    }
    slot_ = nullptr;
    if (menuItem_ != nullptr) {
        if (menu_ != nullptr) {
            menu_->removeAction(menuItem_);
        }
        delete menuItem_;
    }
    event->accept();
}

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CalculatorWindow::SetInstance(int number) {
    instance_ = number;
    setWindowTitle(captionStem_ + ' ' + QString::number(number));
}

// Positions live under the calculator name and the instance number, the
// subkeys made at program start, even where the caption stem differs.
std::string CalculatorWindow::PositionSubkey() const {
    return TStRegIniEx::MainKey + "\\" + name_.toStdString() + ' ' + std::to_string(instance_);
}

bool CalculatorWindow::RestorePosition() {
    return RestoreWindowPosition(*this, PositionSubkey());
}

// To the right of the owner, level with its top; where the screen has no room there, over
// the owner's right-hand part instead.
void CalculatorWindow::PlaceBesideOwner() {
    const QWidget* owner = parentWidget();
    if (owner == nullptr || !owner->isVisible()) {
        return;
    }
    const QRect ownerFrame = owner->frameGeometry();
    QPoint place(ownerFrame.right() + 1 + kOwnerGap, owner->geometry().top());
    if (const QScreen* screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        place.setX(std::max(room.left(), std::min(place.x(), room.right() - width())));
    }
    setGeometry(QRect(place, size()));
}

// A window that would lie over another open one, corner on corner, moves down and right until
// it shows its neighbour's title bar.
void CalculatorWindow::StepClearOfOpenWindows() {
    if (parentWidget() == nullptr) {
        return;
    }
    const auto others =
        parentWidget()->findChildren<CalculatorWindow*>(QString(), Qt::FindDirectChildrenOnly);
    for (qsizetype tries = 0; tries < others.size(); ++tries) {
        const bool covers = std::any_of(others.begin(), others.end(), [this](const QWidget* other) {
            const QPoint apart = other->geometry().topLeft() - geometry().topLeft();
            return other != this && other->isVisible() && std::abs(apart.x()) < kCascadeStep &&
                   std::abs(apart.y()) < kCascadeStep;
        });
        if (!covers) {
            return;
        }
        setGeometry(geometry().translated(kCascadeStep, kCascadeStep));
    }
}

}  // namespace qv
