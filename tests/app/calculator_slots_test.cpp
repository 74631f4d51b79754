/*
 * Tests how the main window keeps calculator windows in numbered slots. The tests cover two copies
 * per kind, the Windows menu that lists open copies, placement beside the main window, positions
 * and run counts in the settings store, and a window that fails to start. Each test gets a fresh
 * fixture and main window, with the loan factory replaced by one that makes small TestCalculator
 * windows. cleanup destroys the main window, clears that factory and then drops the fixture. Tests
 * that change settings build a new main window afterwards, before opening anything.
 */
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <stdexcept>

#include "app/shell/calculator_kinds.h"
#include "app/shell/calculator_window.h"
#include "app/shell/quorvant_main_window.h"
#include "shell_fixture.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

namespace {

const QString kLoanName = QStringLiteral("Loan Calculator");
// Loan copies 1 and 2 occupy slots 29 and 30; LoanSlot maps copy n to slot 28 + n.
constexpr int kLoanFirstSlot = 29;

// Small enough to stand beside the main window on the offscreen screen.
class TestCalculator : public CalculatorWindow {
  public:
    explicit TestCalculator(QWidget* owner) : CalculatorWindow(kLoanName, owner) {
        setFixedSize(120, 100);
    }
};

// A window whose caption differs from its calculator name.
class AccPmtCalculator : public CalculatorWindow {
  public:
    // The first argument names the settings subkey and the third is the window caption, as
    // positionsLiveUnderTheCalculatorName checks.
    explicit AccPmtCalculator(QWidget* owner)
        : CalculatorWindow(QStringLiteral("Accelerated Payment Calculator"), owner,
                           QStringLiteral("Accelerated Payment")) {}
};

class FailingCalculator : public CalculatorWindow {
  public:
    explicit FailingCalculator(QWidget* owner) : CalculatorWindow(kLoanName, owner) {}
    // Throws after the window has been made. The main window must then report the exception text
    // as a critical message and leave the slot empty.
    void InitCalculator(int, CalculatorSlot&, const CalculatorFlags&) override {
        throw std::runtime_error("The calculator could not start.");
    }
};

// Positions are those of the client area, which the window manager's frame surrounds.
void MoveClientArea(QWidget* window, QPoint to) {
    window->setGeometry(QRect(to, window->size()));
}

}  // namespace

class CalculatorSlotsTest : public QObject {
    Q_OBJECT

  private:
    std::optional<ShellFixture> fixture_;
    // A unique_ptr, so tests can replace the main window after changing settings and cleanup can
    // destroy it before the fixture.
    std::unique_ptr<TfrmQuorvantMain> main_;

    void OpenLoan() { main_->findChild<QAction*>(QStringLiteral("mnuLoan"))->trigger(); }
    QStringList WindowsMenuItems() const {
        QStringList captions;
        for (QAction* item : main_->WindowsMenu()->actions()) {
            captions << item->text();
        }
        return captions;
    }
    CalculatorWindow* LoanSlot(int number) const {
        // Converts copy number 1 or 2 into the loan kind's slot number.
        return main_->CalculatorSlot(kLoanFirstSlot + number - 1);
    }
    int ReadInteger(const QString& subkey, const char* name) {
        auto& regIni = fixture_->RegIni();
        regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\" + subkey.toStdString());
        // -1 is returned when the value is absent, so a check against -1 means nothing was saved.
        return regIni.ReadInteger(name, -1);
    }

  private slots:
    void init() {
        fixture_.emplace();
        fixture_->RegIni().SetShowTips(false);
        // Installed before the main window is made, so every loan opening in these tests builds a
        // TestCalculator.
        RegisterCalculatorFactory(CalculatorKind::Loan,
                                  [](QWidget* owner) { return new TestCalculator(owner); });
        main_ = std::make_unique<TfrmQuorvantMain>(nullptr);
        main_->show();
    }
    void cleanup() {
        main_.reset();
        // An empty function clears the loan factory, so the next test starts by registering its
        // own.
        RegisterCalculatorFactory(CalculatorKind::Loan, {});
        fixture_.reset();
    }

    void startupMakesEveryKindsSubkeys() {
        auto& regIni = fixture_->RegIni();
        regIni.SetCurrentSubKey(TStRegIniEx::MainKey);
        for (const auto& info : kCalculatorKinds) {
            const std::string name = info.name;
            // For each kind: the subkey with the calculator name alone, and with copy numbers 1
            // and 2.
            for (const std::string& subkey : {name, name + " 1", name + " 2"}) {
                QVERIFY2(regIni.KeyExists(subkey), subkey.c_str());
            }
        }
        QVERIFY(regIni.KeyExists("Amortization Schedule Settings 2"));
    }

    void aThirdCopyIsRefused() {
        MessageRecorder recorder;
        OpenLoan();
        OpenLoan();
        QVERIFY(recorder.messages.empty());
        QCOMPARE(LoanSlot(1)->windowTitle(), QStringLiteral("Loan Calculator 1"));
        QCOMPARE(LoanSlot(2)->windowTitle(), QStringLiteral("Loan Calculator 2"));
        QCOMPARE(LoanSlot(2)->InstanceNumber(), 2);
        QVERIFY(LoanSlot(1)->isVisible());
        // Calculator windows are made as children of the main window.
        QCOMPARE(LoanSlot(1)->parentWidget(), main_.get());

        OpenLoan();
        QCOMPARE(static_cast<int>(recorder.messages.size()), 1);
        QCOMPARE(recorder.messages[0].text,
                 QStringLiteral("Maximum number of this calculator displayed."));
        QCOMPARE(recorder.messages[0].icon, QMessageBox::Information);
        // No third window was made: there are still two TestCalculator children and two Windows
        // menu entries.
        QCOMPARE(main_->findChildren<TestCalculator*>().size(), 2);
        QCOMPARE(WindowsMenuItems().size(), 2);
        // Only the loan pair is used.
        for (int slot = 1; slot <= TfrmQuorvantMain::kSlotCount; ++slot) {
            QCOMPARE(main_->CalculatorSlot(slot) != nullptr,
                     slot == kLoanFirstSlot || slot == kLoanFirstSlot + 1);
        }
    }

    void closingCopyOneFreesItsNumber() {
        OpenLoan();
        OpenLoan();
        CalculatorWindow* second = LoanSlot(2);
        LoanSlot(1)->close();
        // Closing frees the slot at once, even before the window is deleted.
        QCOMPARE(LoanSlot(1), nullptr);
        QCOMPARE(WindowsMenuItems(), QStringList{QStringLiteral("Loan Calculator 2")});

        OpenLoan();
        // The free number 1 is reused, while copy 2 keeps its window and its slot.
        QCOMPARE(LoanSlot(1)->windowTitle(), QStringLiteral("Loan Calculator 1"));
        QCOMPARE(LoanSlot(2), second);
        // Opening order, not number order.
        QCOMPARE(WindowsMenuItems(), (QStringList{QStringLiteral("Loan Calculator 2"),
                                                  QStringLiteral("Loan Calculator 1")}));
        // The closed window is freed.
        QTest::qWait(0);
        // Runs the event loop and deletes deferred objects, so the closed window is gone and only
        // the two open ones remain.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(main_->findChildren<TestCalculator*>().size(), 2);
    }

    void escapeClosesTheWindow() {
        OpenLoan();
        QTest::keyClick(LoanSlot(1), Qt::Key_Escape);
        QCOMPARE(LoanSlot(1), nullptr);
        QVERIFY(WindowsMenuItems().isEmpty());
    }

    void windowsMenuIsOfferedWhileItListsAWindow() {
        QAction* title = main_->WindowsMenu()->menuAction();
        // The menu title is disabled while the Windows menu lists no window.
        QVERIFY(!title->isEnabled());
        OpenLoan();
        QVERIFY(title->isEnabled());
        OpenLoan();
        LoanSlot(1)->close();
        // Still enabled, because copy 2 is open after copy 1 closes.
        QVERIFY(title->isEnabled());
        LoanSlot(2)->close();
        QVERIFY(!title->isEnabled());
        OpenLoan();
        QVERIFY(title->isEnabled());
        QCOMPARE(WindowsMenuItems(), QStringList{QStringLiteral("Loan Calculator 1")});
    }

    void windowsOpenBesideTheMainWindowAndCascade() {
        // Waits until the main window is shown before its frame geometry is compared.
        QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
        OpenLoan();
        OpenLoan();
        const QRect first = LoanSlot(1)->geometry();
        const QRect second = LoanSlot(2)->geometry();
        // The whole frame of copy 1 lies to the right of the main window's frame, and its client
        // top matches the main window's.
        QVERIFY2(LoanSlot(1)->frameGeometry().left() > main_->frameGeometry().right(),
                 qPrintable(QStringLiteral("%1 beside %2")
                                .arg(first.left())
                                .arg(main_->frameGeometry().right())));
        QCOMPARE(first.top(), main_->geometry().top());
        // The second copy shows the first one's title bar above it.
        QVERIFY(second.left() > first.left());
        QVERIFY(second.top() > first.top());
        // The offset is less than half the first window's height, so the second copy overlaps the
        // first.
        QVERIFY(second.top() - first.top() < first.height() / 2);
    }

    void windowsMenuRestoresAMinimisedWindow() {
        OpenLoan();
        CalculatorWindow* window = LoanSlot(1);
        window->showMinimized();
        QVERIFY(window->isMinimized());
        // The first Windows menu entry belongs to the only open window.
        main_->WindowsMenu()->actions().at(0)->trigger();
        QVERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
    }

    void positionsFollowTheFlagsGivenAtOpening() {
        auto& regIni = fixture_->RegIni();
        regIni.SetSavePositions(true);
        regIni.SetRestorePositions(true);
        // A stored position for copy 2 only; copy 1 has none to restore.
        regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Loan Calculator 2");
        regIni.WriteInteger("Left", 320);
        regIni.WriteInteger("Top", 240);
        // Rebuilt so that the windows it opens take the preferences just set.
        main_ = std::make_unique<TfrmQuorvantMain>(nullptr);
        OpenLoan();
        OpenLoan();
        QCOMPARE(LoanSlot(2)->geometry().topLeft(), QPoint(320, 240));
        QVERIFY(LoanSlot(1)->Flags().savePositions);

        // Changing the preference now does not touch windows already open.
        main_->findChild<QAction*>(QStringLiteral("mnuSavePositions"))->trigger();
        // Moved partly off screen to x -20; after closing, the stored Left is 1 rather than -20,
        // while Top keeps 55.
        MoveClientArea(LoanSlot(1), {-20, 55});
        LoanSlot(1)->close();
        QCOMPARE(ReadInteger(QStringLiteral("Loan Calculator 1"), "Left"), 1);
        QCOMPARE(ReadInteger(QStringLiteral("Loan Calculator 1"), "Top"), 55);

        OpenLoan();  // copy 1 again, now without position saving
        MoveClientArea(LoanSlot(1), {400, 300});
        LoanSlot(1)->close();
        // Left is still 1: the reopened copy was opened with saving off, so closing it wrote
        // nothing.
        QCOMPARE(ReadInteger(QStringLiteral("Loan Calculator 1"), "Left"), 1);
    }

    void aNewWindowStartsAtCopyOnesPlaceWithoutRestore() {
        auto& regIni = fixture_->RegIni();
        // Restore is off, so copy 2 does not use its own stored place but starts at copy 1's, 150
        // by 160.
        regIni.SetRestorePositions(false);
        regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Loan Calculator 1");
        regIni.WriteInteger("Left", 150);
        regIni.WriteInteger("Top", 160);
        regIni.SetCurrentSubKey(TStRegIniEx::MainKey + "\\Loan Calculator 2");
        regIni.WriteInteger("Left", 500);
        regIni.WriteInteger("Top", 510);
        main_ = std::make_unique<TfrmQuorvantMain>(nullptr);
        OpenLoan();
        // Moved away, so that the second copy has no window to step clear of.
        MoveClientArea(LoanSlot(1), {300, 300});
        OpenLoan();
        QCOMPARE(LoanSlot(2)->geometry().topLeft(), QPoint(150, 160));
        // Every window made counts in the kind's "Run times".
        QCOMPARE(ReadInteger(kLoanName, "Run times"), 2);
    }

    void windowsStillOpenAtTheEndSaveNothing() {
        fixture_->RegIni().SetSavePositions(true);
        main_ = std::make_unique<TfrmQuorvantMain>(nullptr);
        OpenLoan();
        MoveClientArea(LoanSlot(1), {333, 222});
        // Destroying the main window with copy 1 still open writes no position, so the read gives
        // the absent value -1.
        main_.reset();
        QCOMPARE(ReadInteger(QStringLiteral("Loan Calculator 1"), "Left"), -1);
    }

    void positionsLiveUnderTheCalculatorName() {
        fixture_->RegIni().SetSavePositions(true);
        RegisterCalculatorFactory(CalculatorKind::AccPmt,
                                  [](QWidget* owner) { return new AccPmtCalculator(owner); });
        main_ = std::make_unique<TfrmQuorvantMain>(nullptr);
        main_->findChild<QPushButton*>(QStringLiteral("btnAccPay"))->click();
        // The test expects the accelerated payment button to fill slot 23.
        CalculatorWindow* window = main_->CalculatorSlot(23);
        // The override is cleared right after opening, so cleanup has only the loan factory to
        // clear.
        RegisterCalculatorFactory(CalculatorKind::AccPmt, {});
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Accelerated Payment 1"));
        QCOMPARE(WindowsMenuItems(), QStringList{QStringLiteral("Accelerated Payment 1")});
        MoveClientArea(window, {44, 55});
        window->close();
        // The position and run count are stored under the calculator name, not under the caption
        // shown in the title and menu.
        QCOMPARE(ReadInteger(QStringLiteral("Accelerated Payment Calculator 1"), "Left"), 44);
        QCOMPARE(ReadInteger(QStringLiteral("Accelerated Payment Calculator"), "Run times"), 1);
    }

    void aFailedOpeningLeavesTheSlotEmpty() {
        RegisterCalculatorFactory(CalculatorKind::Loan,
                                  [](QWidget* owner) { return new FailingCalculator(owner); });
        MessageRecorder recorder;
        OpenLoan();
        QCOMPARE(static_cast<int>(recorder.messages.size()), 1);
        QCOMPARE(recorder.messages[0].icon, QMessageBox::Critical);
        QCOMPARE(recorder.messages[0].text, QStringLiteral("The calculator could not start."));
        QCOMPARE(LoanSlot(1), nullptr);
        QVERIFY(WindowsMenuItems().isEmpty());
        // The window that threw is not left among the main window's children.
        QVERIFY(main_->findChildren<FailingCalculator*>().isEmpty());
    }
};

QUORVANT_WINDOW_TEST_MAIN(CalculatorSlotsTest)

#include "calculator_slots_test.moc"
