/*
 * Exercises the main shell window: its title and status bar, the ten launch buttons in three group
 * boxes, the menu captions, and the shaded background and its toggle. It also checks that
 * preferences persist through the fixture's registry wrapper, window positions, the tips dialog,
 * the help window, web and mail links, and the about box. Each test builds a fresh ShellFixture in
 * init with start-up tips off. cleanup withdraws every calculator factory and then drops the
 * fixture, so registrations and stored values never cross tests. Modal dialogs are inspected and
 * closed by TopLevelWatcher callbacks or a polling timer while the triggering action is still
 * blocked.
 */
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QUrlQuery>
#include <optional>

#include "app/calculators/calculator_registration.h"
#include "app/help/help_topics.h"
#include "app/help/help_window.h"
#include "app/shell/background_painter.h"
#include "app/shell/calculator_kinds.h"
#include "app/shell/quorvant_main_window.h"
#include "app/shell/system_facts.h"
#include "app/shell/url_opener.h"
#include "core/settings/global_value_names.h"
#include "core/text/locale_conventions.h"
#include "shell_fixture.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

namespace {

// A bare calculator window, so that every kind can have a working factory without its real
// calculator.
class PlainCalculator : public CalculatorWindow {
  public:
    PlainCalculator(const char* name, QWidget* owner) : CalculatorWindow(name, owner) {}
};

// Registers a factory for each entry of kCalculatorKinds. The lambda captures that entry's name by
// value, so each created window carries its own kind's name.
void RegisterEveryKind() {
    for (const auto& info : kCalculatorKinds) {
        RegisterCalculatorFactory(info.kind, [name = info.name](QWidget* owner) {
            return new PlainCalculator(name, owner);
        });
    }
}

// An empty factory unregisters the kind. With no factory, the shell disables the kind's button and
// menu item, as kindsWithoutAFactoryAreDisabled checks.
void WithdrawEveryKind() {
    for (const auto& info : kCalculatorKinds) {
        RegisterCalculatorFactory(info.kind, {});
    }
}

// Looks the action up by object name anywhere under the window; the assertion stops a test that
// names an action the window lacks.
QAction* Action(QWidget& window, const char* name) {
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    Q_ASSERT(action != nullptr);
    return action;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    // Held in an optional so that each test gets a newly built fixture in init and loses it in
    // cleanup.
    std::optional<ShellFixture> fixture_;

    // Waits until the window is exposed, so geometry, grabs and focus reflect a real on-screen
    // window. Ownership returns to the test, so the window is destroyed when the test ends, before
    // cleanup resets the fixture it reads.
    std::unique_ptr<TfrmQuorvantMain> ShownMainWindow() {
        auto window = std::make_unique<TfrmQuorvantMain>(nullptr);
        window->show();
        Q_ASSERT(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

  private slots:
    void init() {
        fixture_.emplace();
        // No tip dialog unless a test asks for one.
        fixture_->RegIni().SetShowTips(false);
    }
    void cleanup() {
        WithdrawEveryKind();
        fixture_.reset();
    }

    void titleAndStatusBar() {
        auto window = ShownMainWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Quorvant!, The Complete Loan Solution"));
        auto* panel0 = window->statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel0"));
        QVERIFY(panel0 != nullptr);
        QCOMPARE(panel0->text(), QStringLiteral(" Quorvant! v.3.00a  03/05/04"));
        // The first panel must be at least 160 pixels wide and wide enough for its whole text, so
        // the text is never cut.
        QVERIFY(panel0->width() >= 160);
        QVERIFY(panel0->width() >= panel0->fontMetrics().horizontalAdvance(panel0->text()));
        QCOMPARE(window->statusBar()->objectName(), QStringLiteral("StatusBar1"));
        QVERIFY(!window->statusBar()->isSizeGripEnabled());
        // Fixed size: no maximise and no resizing.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        // Equal minimum and maximum sizes fix the window's size; the maximise button must also be
        // absent.
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    // Captions keep their leading spaces and '&' markers exactly, because launchButtons compares
    // them verbatim.
    void launchButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("groupCaption");
        QTest::addColumn<QString>("caption");
        const QString loan = QStringLiteral(" Loan ");
        const QString schedules = QStringLiteral(" Schedules - Cash Flows");
        const QString advisors = QStringLiteral(" Advisors ");
        QTest::newRow("AccPay") << "btnAccPay"
                                << "gbxLoan" << loan << "Accelerated Pmt";
        QTest::newRow("AffHse") << "btnAffHse"
                                << "gbxLoan" << loan << " Affordable House";
        QTest::newRow("BallPmt") << "btnBallPmt"
                                 << "gbxLoan" << loan << " Balloon Payment";
        QTest::newRow("Loan") << "btnLoan"
                              << "gbxLoan" << loan << "       &Loan";
        QTest::newRow("RemBal") << "btnRemBal"
                                << "gbxLoan" << loan << " &Remaining Balance";
        QTest::newRow("CompSimpInt") << "btnCompSimpInt"
                                     << "gbxLoan" << loan << "Comp/&Simple Int";
        QTest::newRow("Amortization") << "btnAmortization"
                                      << "gbxSchedules" << schedules << "  Amorti&zation";
        QTest::newRow("LeaseBuy") << "btnLeaseBuy"
                                  << "gbxAdvisors" << advisors << "   Lease vs Buy";
        QTest::newRow("LoanComp") << "btnLoanComp"
                                  << "gbxAdvisors" << advisors << "Loan Comparison";
        QTest::newRow("Refinance") << "btnRefinance"
                                   << "gbxAdvisors" << advisors << "      Refinance";
    }
    void launchButtons() {
        QFETCH(QString, button);
        QFETCH(QString, group);
        QFETCH(QString, groupCaption);
        QFETCH(QString, caption);
        auto window = ShownMainWindow();
        auto* box = window->findChild<QGroupBox*>(group);
        QVERIFY(box != nullptr);
        QCOMPARE(box->title(), groupCaption);
        auto* found = box->findChild<QPushButton*>(button);
        QVERIFY(found != nullptr);
        QCOMPARE(found->text(), caption);
        // Every launch button has the same fixed size, and the window holds exactly ten push
        // buttons in all.
        QCOMPARE(found->size(), QSize(151, 39));
        QCOMPARE(window->findChildren<QPushButton*>().size(), 10);
    }

    // No factory is registered in this test, so the Loan button and menu item are disabled and
    // explain why in their tooltip.
    void kindsWithoutAFactoryAreDisabled() {
        auto window = ShownMainWindow();
        auto* loan = window->findChild<QPushButton*>(QStringLiteral("btnLoan"));
        QVERIFY(!loan->isEnabled());
        QCOMPARE(loan->toolTip(), QStringLiteral("Not available yet"));
        QVERIFY(!Action(*window, "mnuLoan")->isEnabled());
        QCOMPARE(Action(*window, "mnuLoan")->toolTip(), QStringLiteral("Not available yet"));
        QVERIFY(!Action(*window, "mnuRefinance")->isEnabled());
    }

    void blueBackgroundDarkensUpwards() {
        auto window = ShownMainWindow();
        const QImage image = window->grab().toImage();
        // Samples column 4 just 3 pixels inside the area between the menu bar and the status bar.
        // The top sample must be near black (blue under 20) and the bottom one bright blue (over
        // 200).
        const int top = window->menuWidget()->geometry().bottom() + 3;
        const int bottom = window->statusBar()->geometry().top() - 3;
        const QColor upper = image.pixelColor(4, top);
        const QColor lower = image.pixelColor(4, bottom);
        QCOMPARE(upper.red(), 0);
        QCOMPARE(upper.green(), 0);
        QCOMPARE(lower.red(), 0);
        QCOMPARE(lower.green(), 0);
        QVERIFY2(upper.blue() < 20, qPrintable(QString::number(upper.blue())));
        QVERIFY2(lower.blue() > 200, qPrintable(QString::number(lower.blue())));

        // Unticked, the background is the plain window colour, repainted at once.
        Action(*window, "mnuColorBkgrnd")->trigger();
        // Triggering the action stores the new value at once and repaints without any other call.
        QCOMPARE(fixture_->RegIni().ColorBackground(), false);
        const QImage plain = window->grab().toImage();
        QCOMPARE(plain.pixelColor(4, bottom), window->palette().window().color());
    }

    void groupTitlesReadOnTheirBackground_data() {
        QTest::addColumn<bool>("colourAtStart");
        QTest::addColumn<bool>("toggle");
        QTest::newRow("blue at start") << true << false;
        QTest::newRow("plain at start") << false << false;
        QTest::newRow("blue turned off") << true << true;
        QTest::newRow("plain turned on") << false << true;
    }
    // Group-box titles must stay readable: white on the blue shading, otherwise the application's
    // normal text colour.
    void groupTitlesReadOnTheirBackground() {
        QFETCH(bool, colourAtStart);
        QFETCH(bool, toggle);
        fixture_->RegIni().SetColorBackground(colourAtStart);
        auto window = ShownMainWindow();
        if (toggle) {
            Action(*window, "mnuColorBkgrnd")->trigger();
        }
        // The background ends up blue exactly when the start value and the toggle differ. Blue at
        // start and toggled gives plain; plain at start and not toggled stays plain.
        const bool blue = colourAtStart != toggle;
        const QColor expected =
            blue ? QColor(Qt::white) : QApplication::palette().color(QPalette::WindowText);
        const auto boxes = window->findChildren<QGroupBox*>();
        QCOMPARE(boxes.size(), 3);
        for (const QGroupBox* box : boxes) {
            QCOMPARE(box->palette().color(QPalette::WindowText), expected);
        }
    }

    // BackgroundBands splits the given rows into bands that follow each other without gaps from
    // row 0 to the last row. A 24-bit depth gives 256 shades in steps of 1, with blue rising from
    // 1 at the top to 255 at the bottom.
    void shadeBands() {
        const ShadeSettings trueColour = ShadeSettingsForDepth(24);
        QCOMPARE(trueColour.shadeCount, 256);
        QCOMPARE(trueColour.shadeStep, 1);
        const auto bands = BackgroundBands(326, trueColour);
        QCOMPARE(bands.front().top, 0);
        QCOMPARE(bands.back().bottom, 326);
        for (std::size_t index = 1; index < bands.size(); ++index) {
            QCOMPARE(bands[index].top, bands[index - 1].bottom);
            QVERIFY(bands[index].colour.blue() >= bands[index - 1].colour.blue());
        }
        QCOMPARE(bands.front().colour, QColor(0, 0, 1));
        QCOMPARE(bands.back().colour, QColor(0, 0, 255));

        // A palette display: 128 shades, brightest at the top.
        const ShadeSettings palette = ShadeSettingsForDepth(8);
        // An 8-bit depth halves the shades to 128 with a step of 2 and reverses the direction,
        // ending at blue 1 at the bottom.
        QCOMPARE(palette.shadeCount, 128);
        QCOMPARE(palette.shadeStep, 2);
        const auto paletteBands = BackgroundBands(326, palette);
        QVERIFY(paletteBands.front().colour.blue() > paletteBands.back().colour.blue());
        QCOMPARE(paletteBands.back().colour, QColor(0, 0, 1));

        // Zero rows give no bands at all.
        QVERIFY(BackgroundBands(0, trueColour).empty());
        // Fewer rows than shades: every row is a band of its own.
        QCOMPARE(static_cast<int>(BackgroundBands(10, trueColour).size()), 10);
    }

    // All kinds are registered so the buttons are enabled and carry their hints. Comp/Simple Int
    // has no hint even then, while the other nine do.
    void buttonHintsFollowThePreference() {
        RegisterEveryKind();
        auto window = ShownMainWindow();
        const auto hint = [&](const char* name) {
            return window->findChild<QPushButton*>(QString::fromLatin1(name))->toolTip();
        };
        QCOMPARE(
            hint("btnLoan"),
            QStringLiteral("Solve for any unknown\namount of loan, rate, term or payment amount."));
        QCOMPARE(hint("btnAccPay"),
                 QStringLiteral("Calculates the effect of regular\nextra payments on a loan."));
        QCOMPARE(hint("btnCompSimpInt"), QString());
        const char* nine[] = {"btnAccPay",   "btnAffHse",   "btnBallPmt",
                              "btnLoan",     "btnRemBal",   "btnAmortization",
                              "btnLeaseBuy", "btnLoanComp", "btnRefinance"};
        for (const char* name : nine) {
            QVERIFY2(!hint(name).isEmpty(), name);
        }

        // Turning button hints off clears all nine tooltips and stores 0. The -1 default would
        // show that nothing was written.
        Action(*window, "mnuShowButtonHints")->trigger();
        for (const char* name : nine) {
            QVERIFY2(hint(name).isEmpty(), name);
        }
        QCOMPARE(hint("btnCompSimpInt"), QString());
        QCOMPARE(fixture_->ReadMainInteger(kValueShowButtonHints, -1), 0);
    }

    void preferenceTogglesAreStored_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("value");
        QTest::newRow("hints") << "mnuShowHints" << kValueShowHints;
        QTest::newRow("toolbar") << "mnuShowToolbarHints" << kValueShowToolbarHints;
        QTest::newRow("save") << "mnuSavePositions" << kValueSavePositions;
        QTest::newRow("restore") << "mnuRestorePositions" << kValueRestorePositions;
        QTest::newRow("colour") << "mnuColorBkgrnd" << kValueColorBackground;
    }
    // Each toggle flips its checked state and stores 1 when turned on and 0 when turned off, under
    // the value name given in the data row.
    void preferenceTogglesAreStored() {
        QFETCH(QString, action);
        QFETCH(QString, value);
        auto window = ShownMainWindow();
        auto* item = window->findChild<QAction*>(action);
        QVERIFY(item->isCheckable());
        const bool before = item->isChecked();
        item->trigger();
        QCOMPARE(item->isChecked(), !before);
        // A value of -1 would mean the toggle wrote nothing.
        QCOMPARE(fixture_->ReadMainInteger(value.toUtf8().constData(), -1), before ? 0 : 1);
        // A new window reads the stored state.
        TfrmQuorvantMain second(nullptr);
        // The second window is never shown, so the checked state comes from the stored setting
        // alone.
        QCOMPARE(second.findChild<QAction*>(action)->isChecked(), !before);
    }

    void menuItems_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("file") << "mnuFile" << QStringList{"Printer setup...", "Exit"};
        QTest::newRow("calculators")
            << "mnuCalculators"
            << QStringList{"Accelerated Payment...", "Affordable House...",
                           "Balloon Payment...",     "Compound/Simple Interest...",
                           "Loan Calculator...",     "Remaining Balance..."};
        QTest::newRow("schedules") << "mnuSchedules" << QStringList{"Amortization Schedule..."};
        QTest::newRow("advisors") << "mnuAdvisors"
                                  << QStringList{"Lease v. Buy...", "Loan Cost Comparison...",
                                                 "Refinance..."};
        QTest::newRow("preferences")
            << "mnuPreferences"
            << QStringList{"Global Options...",  "Show Hints",     "Show Button Hints",
                           "Show Toolbar Hints", "Save Positions", "Restore Positions",
                           "Color Background",   "Printer Font"};
        // The Windows menu starts empty; it has no actions until calculator windows are open.
        QTest::newRow("windows") << "mnuWindows" << QStringList{};
        // Empty strings stand for separators, whose actions have no text.
        QTest::newRow("help") << "mnuHelp"
                              << QStringList{"Contents",
                                             "Topic Search",
                                             "Help on Help",
                                             "",
                                             "Velmora Software's Homepage",
                                             "Quorvant!'s Homepage",
                                             "Support Groups Homepage...",
                                             "Prepare an e-mail to support group...",
                                             "What's new via email...",
                                             "",
                                             "Tips...",
                                             "",
                                             "About..."};
    }
    void menuItems() {
        QFETCH(QString, menu);
        QFETCH(QStringList, captions);
        auto window = ShownMainWindow();
        auto* found = window->findChild<QMenu*>(menu);
        QVERIFY(found != nullptr);
        QStringList actual;
        for (QAction* item : found->actions()) {
            actual << item->text();
        }
        QCOMPARE(actual, captions);
    }

    // Alt+letter reaches exactly one menu or launch button.
    void acceleratorsAreUnique() {
        // Collects the top-level menu titles and every push button caption, and reads the letter
        // after the first '&' in each.
        auto window = ShownMainWindow();
        QStringList texts;
        for (QAction* menu : window->menuBar()->actions()) {
            texts << menu->text();
        }
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            texts << button->text();
        }
        QSet<QChar> letters;
        for (const QString& text : texts) {
            const int amp = text.indexOf('&');
            if (amp < 0) {
                continue;
            }
            // The letter is lowercased, so 'L' and 'l' count as the same accelerator.
            const QChar letter = text.at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(text));
            letters.insert(letter);
        }
        QCOMPARE(letters.size(), 11);  // seven menus, four buttons
    }

    // Each dialog of the File and Preferences menus opens modally over the
    // main window.
    void settingsDialogsOpen_data() {
        // The dialog's class name is matched against its metaObject className, so it must include
        // the namespace where the class has one.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("dialogClass");
        QTest::newRow("global options") << "mnuGlobalOptions"
                                        << "qv::TfrmGlobalSettings";
        QTest::newRow("printer setup") << "mnuPrinterSetup"
                                       << "qv::TfrmSetPrinter";
        QTest::newRow("printer font") << "mnuPrinterFont"
                                      << "QFontDialog";
    }
    void settingsDialogsOpen() {
        QFETCH(QString, action);
        QFETCH(QString, dialogClass);
        auto window = ShownMainWindow();
        int seen = 0;
        // Triggering the action blocks inside the modal dialog's own event loop. A 10 ms timer
        // therefore finds the visible dialog of that class, checks it is modal, counts it and
        // closes it, so the trigger can return.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->isVisible() &&
                    QString::fromLatin1(widget->metaObject()->className()) == dialogClass) {
                    ++seen;
                    QVERIFY(widget->isModal());
                    widget->close();
                }
            }
        });
        closer.start(10);
        Action(*window, action.toLatin1().constData())->trigger();
        QCOMPARE(seen, 1);
    }

    void tipsAtStartOnlyWhenAsked_data() {
        QTest::addColumn<bool>("tips");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    // The watcher closes the tip dialog as soon as it appears and counts it. The 100 ms wait gives
    // a dialog posted on activation time to show up.
    void tipsAtStartOnlyWhenAsked() {
        QFETCH(bool, tips);
        fixture_->RegIni().SetShowTips(tips);
        TopLevelWatcher watcher(QStringLiteral("TipDialog"),
                                [](QWidget* dialog) { dialog->close(); });
        auto window = ShownMainWindow();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::qWait(100);
        QCOMPARE(watcher.seen > 0, tips);

        // A later activation never brings it back.
        const int seenBefore = watcher.seen;
        // Activating another window and then the main window again must not show the tips a second
        // time.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::qWait(100);
        QCOMPARE(watcher.seen, seenBefore);
    }

    // The Tips item shows the dialog even when tips at start-up are off. Ticking its check box
    // before closing stores the setting both in the wrapper and as 1 under kValueTips.
    void tipsMenuAlwaysShowsAndStoresTheBox() {
        fixture_->RegIni().SetShowTips(false);
        auto window = ShownMainWindow();
        TopLevelWatcher watcher(QStringLiteral("TipDialog"), [](QWidget* dialog) {
            dialog->findChild<QCheckBox*>(QStringLiteral("cbxShowAtStartup"))->setChecked(true);
            dialog->close();
        });
        Action(*window, "mnuTips")->trigger();
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(fixture_->RegIni().ShowTips(), true);
        QCOMPARE(fixture_->ReadMainInteger(kValueTips, -1), 1);
    }

    void positionIsRestoredAndSaved_data() {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QPoint>("savedBack");
        // A negative coordinate is restored as stored but saved back as 1. For example (-5, 30)
        // opens at (-5, 30), saves (1, 30), and later runs open at (1, 30).
        QTest::newRow("on screen") << QPoint(210, 140) << QPoint(210, 140);
        QTest::newRow("negative left") << QPoint(-5, 30) << QPoint(1, 30);
        QTest::newRow("negative top") << QPoint(40, -12) << QPoint(40, 1);
    }
    void positionIsRestoredAndSaved() {
        QFETCH(QPoint, stored);
        QFETCH(QPoint, savedBack);
        auto& regIni = fixture_->RegIni();
        regIni.SetRestorePositions(true);
        regIni.SetSavePositions(true);
        regIni.SetCurrentSubKey(TStRegIniEx::MainKey);
        regIni.WriteInteger("Left", stored.x());
        regIni.WriteInteger("Top", stored.y());
        // The client area comes back where it was, run after run: what is saved is what is
        // restored, never the frame's corner taken for the client area's.
        for (int run = 0; run < 3; ++run) {
            auto window = ShownMainWindow();
            // geometry() gives the client area's corner, so the first run must open exactly at the
            // stored point.
            QCOMPARE(window->geometry().topLeft(), run == 0 ? stored : savedBack);
            window->close();
            QCOMPARE(fixture_->ReadMainInteger("Left", 0), savedBack.x());
            QCOMPARE(fixture_->ReadMainInteger("Top", 0), savedBack.y());
        }
    }

    // With restore and save both off, the window opens at (72, 72) and ignores the stored Left of
    // 210. Moving and closing writes nothing, so Left stays 210 and Top is still absent (read back
    // as -1).
    void positionsOffLeaveThemAlone() {
        auto& regIni = fixture_->RegIni();
        regIni.SetRestorePositions(false);
        regIni.SetSavePositions(false);
        regIni.SetCurrentSubKey(TStRegIniEx::MainKey);
        regIni.WriteInteger("Left", 210);
        auto window = ShownMainWindow();
        QCOMPARE(window->pos(), QPoint(72, 72));
        window->move(300, 300);
        window->close();
        QCOMPARE(fixture_->ReadMainInteger("Left", 0), 210);
        QCOMPARE(fixture_->ReadMainInteger("Top", -1), -1);
    }

    // Every help item drives one help window, and the topic list filters as the search text
    // changes.
    void helpItemsOpenTheirTopics() {
        auto window = ShownMainWindow();
        Action(*window, "mnuHelpOnHelp")->trigger();
        QWidget* help = FindTopLevel(QStringLiteral("HelpWindow"));
        QVERIFY(help != nullptr);
        auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
        QVERIFY(browser->source().toString().endsWith(QStringLiteral("help_on_help.html")));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Topic Search")));

        Action(*window, "mnuTopicSearch")->trigger();
        // Counting HelpWindow children of the main window shows that Topic Search reuses the open
        // help window instead of opening a second one.
        QCOMPARE(window->findChildren<QWidget*>(QStringLiteral("HelpWindow")).size(), 1);
        auto* search = help->findChild<QLineEdit*>(QStringLiteral("edtSearch"));
        auto* topics = help->findChild<QListWidget*>(QStringLiteral("lstTopics"));
        const int all = topics->count();
        QVERIFY(all >= 5);
        search->setText(QStringLiteral("printer"));
        QVERIFY(topics->count() < all);
        QVERIFY(!topics->findItems(QStringLiteral("Printer setup"), Qt::MatchExactly).isEmpty());
        // A word that matches no topic empties the list, and choosing Contents afterwards restores
        // all topics.
        search->setText(QStringLiteral("no-such-word-anywhere"));
        QCOMPARE(topics->count(), 0);

        Action(*window, "mnuContents")->trigger();
        QCOMPARE(topics->count(), all);
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Contents")));
    }

    void helpIsUsableWhilePrinterSetupIsOpen() {
        auto window = ShownMainWindow();
        QString typed;
        // Printer setup is modal. The watcher opens help from the dialog's Help button and
        // switches it to search.
        TopLevelWatcher watcher(QStringLiteral("frmSetPrinter"), [&](QWidget* setup) {
            setup->findChild<QPushButton*>(QStringLiteral("btnHelp"))->click();
            QWidget* help = FindTopLevel(QStringLiteral("HelpWindow"));
            QVERIFY(help != nullptr);
            ShowHelpSearch(setup);
            QVERIFY(QTest::qWaitForWindowExposed(help));
            // Through the window system, which refuses input to windows a modal dialog blocks.
            QTest::keyClick(help->windowHandle(), Qt::Key_P);
            // Reads back what the key press typed; it is "p" only if the help window took input
            // while the modal dialog was open.
            typed = help->findChild<QLineEdit*>(QStringLiteral("edtSearch"))->text();
            setup->close();
        });
        Action(*window, "mnuPrinterSetup")->trigger();
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(typed, QStringLiteral("p"));
    }

    void helpOpensCentredOverItsOwnerWithWholeTitles() {
        auto window = ShownMainWindow();
        // Where the screen leaves room to centre the help window.
        const QRect room = window->screen()->availableGeometry();
        // Centres the main window first, so there is room to centre the help window on it.
        window->move(room.center() - window->rect().center());
        ShowHelpContext(window.get(), kHelpOnHelpContext);
        QWidget* help = FindTopLevel(QStringLiteral("HelpWindow"));
        QVERIFY(help != nullptr);
        QVERIFY(room.contains(help->frameGeometry()));
        const QPoint apart = help->frameGeometry().center() - window->frameGeometry().center();
        // The help window's centre may be at most 2 pixels (x plus y) from the main window's
        // centre.
        QVERIFY2(apart.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1, %2").arg(apart.x()).arg(apart.y())));
        auto* topics = help->findChild<QListWidget*>(QStringLiteral("lstTopics"));
        QVERIFY(topics->count() > 0);
        // Each topic title must end inside the list's viewport, so no title is cut off.
        for (int row = 0; row < topics->count(); ++row) {
            const QString title = topics->item(row)->text();
            QVERIFY2(topics->visualItemRect(topics->item(row)).left() +
                             topics->fontMetrics().horizontalAdvance(title) <=
                         topics->viewport()->width(),
                     qPrintable(title));
        }
    }

    void helpTopicsAreIndexedByContext() {
        const auto& topics = HelpTopics();
        QSet<int> contexts;
        for (const HelpTopic& topic : topics) {
            // Every topic needs a positive context and a title, and no two topics may share a
            // context, because FindHelpTopic looks topics up by context.
            QVERIFY2(topic.context > 0, qPrintable(topic.url));
            QVERIFY2(!topic.title.isEmpty(), qPrintable(topic.url));
            QVERIFY2(!contexts.contains(topic.context), qPrintable(topic.url));
            contexts.insert(topic.context);
        }
        QCOMPARE(FindHelpTopic(kHelpOnHelpContext)->title, QStringLiteral("Using help"));
        QCOMPARE(FindHelpTopic(kPrinterSetupHelpContext)->title, QStringLiteral("Printer setup"));
        QCOMPARE(FindHelpTopic(kMainWindowHelpContext)->title, QStringLiteral("The main window"));
        // No window of the program asks for this context.
        constexpr int kContextWithoutTopic = 9999;
        // An unknown context gives a null topic instead of a near match.
        QCOMPARE(FindHelpTopic(kContextWithoutTopic), nullptr);

        // A window without a topic of its own lands on the contents.
        auto window = ShownMainWindow();
        // Opening help for the unknown context shows the contents page with a "no help topic" note
        // and the topic titles, for example Printer setup.
        ShowHelpContext(window.get(), kContextWithoutTopic);
        auto* browser = FindTopLevel(QStringLiteral("HelpWindow"))
                            ->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("no help topic")));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Printer setup")));
        // F1 on the main window opens its topic.
        window->activateWindow();
        // F1 reaches the window only while it is active, so activation is awaited first.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F1);
        QVERIFY(browser->source().toString().endsWith(QStringLiteral("main_window.html")));
    }

    void webItemsOpenTheStoredAddresses() {
        std::vector<QUrl> opened;
        // The scoped opener records each URL and reports success, so nothing really opens.
        ScopedUrlOpener opener([&](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        auto window = ShownMainWindow();
        Action(*window, "mnuQuorvantHomepge")->trigger();
        auto& regIni = fixture_->RegIni();
        regIni.SetCurrentSubKey(TStRegIniEx::MainKey);
        // The publisher address is written after the window is created, yet the second item opens
        // it. So the address is read from the settings each time the item is triggered.
        regIni.WriteString("Publisher Homepage", "https://example.org/ours");
        Action(*window, "mnuVelmora")->trigger();
        QCOMPARE(opened.size(), std::size_t{2});
        QCOMPARE(opened[0], QUrl(QStringLiteral("https://www.example.com/quorvant")));
        QCOMPARE(opened[1], QUrl(QStringLiteral("https://example.org/ours")));
    }

    void supportMailAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("mailOpened");
        // Answering Yes leads to one box and a mailto link. Answering No shows a second box that
        // gives the address instead of opening it.
        QTest::newRow("yes") << int(QMessageBox::Yes) << 1 << true;
        QTest::newRow("no") << int(QMessageBox::No) << 2 << false;
    }
    void supportMailAsksFirst() {
        QFETCH(int, answer);
        QFETCH(int, boxes);
        QFETCH(bool, mailOpened);
        std::vector<QUrl> opened;
        ScopedUrlOpener opener([&](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        MessageRecorder recorder(static_cast<QMessageBox::StandardButton>(answer));
        auto window = ShownMainWindow();
        Action(*window, "mnuEmailSupport")->trigger();
        QCOMPARE(static_cast<int>(recorder.messages.size()), boxes);
        QVERIFY(recorder.messages[0].text.endsWith(QStringLiteral("Continue?")));
        QCOMPARE(opened.size() == 1, mailOpened);
        if (mailOpened) {
            QCOMPARE(opened[0].scheme(), QStringLiteral("mailto"));
            QCOMPARE(opened[0].path(), QStringLiteral("support@example.com"));
        } else {
            QVERIFY(recorder.messages[1].text.contains(QStringLiteral("support@example.com")));
        }
    }

    void anUnansweredLinkShowsAndCopiesItsAddress_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("address");
        QTest::newRow("home page") << "mnuQuorvantHomepge"
                                   << "https://www.example.com/quorvant";
        QTest::newRow("support mail") << "mnuEmailSupport"
                                      << "support@example.com";
    }
    void anUnansweredLinkShowsAndCopiesItsAddress() {
        QFETCH(QString, item);
        QFETCH(QString, address);
        // The opener reports failure, so the shell must show the address and copy it to the
        // clipboard.
        ScopedUrlOpener opener([](const QUrl&) { return false; });
        MessageRecorder recorder(QMessageBox::Yes);
        // The clipboard is cleared first, so text left over from an earlier test cannot satisfy
        // the final check.
        QApplication::clipboard()->clear();
        auto window = ShownMainWindow();
        Action(*window, item.toLatin1().constData())->trigger();
        QVERIFY(!recorder.messages.empty());
        const MessageRequest& shown = recorder.messages.back();
        QVERIFY2(shown.text.contains(address), qPrintable(shown.text));
        QVERIFY(shown.text.contains(QStringLiteral("clipboard")));
        // The message must be parented to the main window.
        QCOMPARE(shown.parent, window.get());
        QCOMPARE(QApplication::clipboard()->text(), address);
    }

    void mailLinksAreEncoded() {
        // MailLink percent-encodes the subject and body, so '&', '?', '=' and '#' cannot break the
        // query. A newline becomes CR LF, %0D%0A.
        const QUrl link = MailLink(QStringLiteral("help@example.com"), QStringLiteral("A & B?"),
                                   QStringLiteral("line one\nline=two #3"));
        QVERIFY(link.isValid());
        const QByteArray encoded = link.toEncoded();
        QVERIFY2(encoded.startsWith("mailto:help@example.com?subject=A%20%26%20B%3F&body="),
                 encoded.constData());
        QVERIFY2(encoded.contains("line%20one%0D%0Aline%3Dtwo%20%233"), encoded.constData());
        const QUrlQuery query(link);
        // Decoding the subject gives back the original text unchanged.
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("A & B?"));
    }

    void aboutBoxListsSystemFacts() {
        auto window = ShownMainWindow();
        QStringList texts;
        bool moreShown = false;
        // The watcher reads every label's text, then clicks More and checks that the extra
        // information label became visible before closing the box.
        TopLevelWatcher watcher(QStringLiteral("AboutBox"), [&](QWidget* about) {
            for (auto* label : about->findChildren<QLabel*>()) {
                texts << label->text();
            }
            about->findChild<QPushButton*>(QStringLiteral("btnMore"))->click();
            moreShown = about->findChild<QLabel*>(QStringLiteral("lMoreInformation"))->isVisible();
            about->close();
        });
        Action(*window, "mnuAbout")->trigger();
        QCOMPARE(watcher.seen, 1);
        QVERIFY(moreShown);
        for (const char* expected :
             {"Quorvant!, The Complete Loan Solution", "Operating System:", "CPU:", "Free Memory:",
              "Screen Resolution:", "User:", "Company:", "Free Disk Space:"}) {
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        }
        // Any label containing " x " satisfies this check, so the first alternative alone does not
        // fix the resolution.
        QVERIFY(texts.contains(QStringLiteral("800 x 600")) ||
                std::any_of(texts.begin(), texts.end(),
                            [](const QString& t) { return t.contains(QStringLiteral(" x ")); }));
    }

    void memoryIsShownInKilobytesWithSeparators() {
        // The US locale fixes the thousands separator, so the expected text is the same on every
        // machine.
        SetUserLocale(LocaleConventions::EnUs());
        QCOMPARE(MemoryText(1234567, 8000000), QStringLiteral("1,234,567 of 8,000,000 in KB"));
        // Zero is shown as "0" with no separators.
        QCOMPARE(MemoryText(0, 512), QStringLiteral("0 of 512 in KB"));
    }

    // Writes the main window, with the calculators the program offers, to the
    // file named by QUORVANT_SCREENSHOT (used for the README picture).
    void screenshot() {
        // Skipped unless QUORVANT_SCREENSHOT is set, so normal runs write no file.
        const QString path = qEnvironmentVariable("QUORVANT_SCREENSHOT");
        if (path.isEmpty()) {
            QSKIP("QUORVANT_SCREENSHOT not set");
        }
        // Registers the real calculator factories, so the launch buttons appear enabled in the
        // picture.
        RegisterCalculatorWindows();
        auto window = ShownMainWindow();
        QVERIFY(window->grab().save(path));
    }
};

QUORVANT_WINDOW_TEST_MAIN(MainWindowTest)

#include "main_window_test.moc"
