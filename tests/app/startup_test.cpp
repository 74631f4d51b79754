/*
 * Runs whole program sessions and the start-up helpers against temporary settings folders.
 * Sessions are driven by an event filter and a polling timer: ShowCounter counts shows of a named
 * window, and QuittingUser closes the tip dialog and then the main window so that RunSession
 * returns. After a session, the settings file is reopened from disk to check the run counter and
 * first-run date. Other tests seed the counter or corrupt the file, and they record the message
 * boxes that follow.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <optional>

#include "app/shell/program.h"
#include "app/shell/progress_window.h"
#include "app/shell/start_up_form.h"
#include "core/base/today.h"
#include "core/settings/global_value_names.h"
#include "core/settings/reg_ini.h"
#include "core/settings/settings_store.h"
#include "shell_fixture.h"
#include "support/window_test_main.h"

using namespace qv;
using namespace qv::test;

namespace {

// Counts the top-level widgets of a given name that are shown.
class ShowCounter : public QObject {
  public:
    // Installing on the application sees events for every object, so windows created later during
    // the session are counted too.
    explicit ShowCounter(QString objectName) : objectName_(std::move(objectName)) {
        qApp->installEventFilter(this);
    }
    // Removing the filter in the destructor stops events from reaching a destroyed counter.
    ~ShowCounter() override { qApp->removeEventFilter(this); }
    int shown = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == objectName_) {
            ++shown;
        }
        // Returning false lets every event reach its target; the filter only observes.
        return false;
    }

  private:
    QString objectName_;
};

// Plays the user of one run: dismisses the tip of the day if it comes, then
// closes the main window.
class QuittingUser {
  public:
    // Polls every 20 ms; a tip dialog is closed first, and the main window only on a later tick.
    QuittingUser() {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* tips = FindTopLevel(QStringLiteral("TipDialog"))) {
                ++tipsSeen;
                tips->close();
                return;
            }
            QWidget* main = FindTopLevel(QStringLiteral("frmQuorvantMain"));
            // Give the first activation time to bring the tips.
            if (main != nullptr && (tipsSeen > 0 || clock_.elapsed() > 500)) {
                // Closing the main window ends the session, so RunSession can return.
                main->close();
            }
        });
        timer_.start(20);
    }
    int tipsSeen = 0;

  private:
    QTimer timer_;
    QElapsedTimer clock_;
};

struct StoredMainValues {
    int runTimes;
    std::string firstRunDate;
};

// Opens the file at SettingsFilePath afresh, so it sees only what the session wrote to disk; -1
// and an empty string mark missing values.
StoredMainValues ReadStored() {
    SettingsStore store(SettingsFilePath());
    TStRegIni regIni(store);
    regIni.SetCurrentSubKey("Software\\Velmora Software\\Quorvant! v3.0");
    return {regIni.ReadInteger(kValueRunTimes, -1), regIni.ReadString(kValueFirstRunDate, "")};
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    // ScopedToday fixes the date the program sees. The first session is a first run: the progress
    // window and the tips appear once, the counter becomes 1 and the date is stored as 12/13/26.
    // The second session, on a later date, shows no progress window, counts 2 and keeps the first
    // date.
    void cleanCyclesCountRuns() {
        // The folders outlive both sessions, so the second session reads what the first one wrote.
        TemporaryFolders folders;
        {
            ScopedToday today({2026, 12, 13});
            ShowCounter progress(QStringLiteral("frmProgress"));
            QuittingUser user;
            RunSession();
            QCOMPARE(progress.shown, 1);
            QCOMPARE(user.tipsSeen, 1);
        }
        StoredMainValues stored = ReadStored();
        QCOMPARE(stored.runTimes, 1);
        QCOMPARE(stored.firstRunDate, std::string("12/13/26"));

        {
            ScopedToday today({2027, 1, 2});
            ShowCounter progress(QStringLiteral("frmProgress"));
            QuittingUser user;
            RunSession();
            QCOMPARE(progress.shown, 0);
        }
        stored = ReadStored();
        QCOMPARE(stored.runTimes, 2);
        QCOMPARE(stored.firstRunDate, std::string("12/13/26"));
        // The run's windows are gone with it.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            QVERIFY(widget->objectName() != QStringLiteral("frmQuorvantMain"));
            QVERIFY(widget->objectName() != QStringLiteral("frmMain"));
        }
    }

    // Runs the first-run upkeep directly, expecting the status label to end at Finished and the
    // bar at its maximum of 100.
    void progressWindowRunsTheUpkeep() {
        ShellFixture fixture;
        TfrmProgress progress(nullptr);
        QCOMPARE(progress.windowTitle(), QStringLiteral("Progress..."));
        QVERIFY(progress.windowFlags() & Qt::WindowStaysOnTopHint);
        progress.show();
        progress.RunFirstRunUpkeep();
        QCOMPARE(progress.findChild<QLabel*>(QStringLiteral("lStatus"))->text(),
                 QStringLiteral("Finished"));
        auto* bar = progress.findChild<QProgressBar*>();
        QCOMPARE(bar->maximum(), 100);
        QCOMPARE(bar->value(), 100);
    }

    void damagedSettingsAreReportedOnceAndDefaultsUsed_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("{ this is not a settings file");
        // Far deeper than any settings tree, and deep enough to overflow the stack of a
        // reader that recurses.
        constexpr int kLevels = 100000;
        // Each level opens two braces and each "}}" closes two, so the repeats balance. The final
        // brace closes the wrapper that holds "root".
        QTest::newRow("keys nested a hundred thousand deep")
            << QByteArray(R"({"format": "quorvant-settings", "root": )") +
                   QByteArray(R"({"keys": {"k": )").repeated(kLevels) + "{}" +
                   QByteArray("}}").repeated(kLevels) + "}";
    }
    // A damaged file must produce exactly one warning that mentions damage. It must be kept byte
    // for byte beside the original with a .damaged suffix. The session must still run and count
    // one run.
    void damagedSettingsAreReportedOnceAndDefaultsUsed() {
        QFETCH(QByteArray, content);
        TemporaryFolders folders;
        QFile file(QString::fromStdString(SettingsFilePath().string()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        // Answers the warning with Ok so that the session can go on.
        MessageRecorder recorder;
        QuittingUser user;
        RunSession();
        QCOMPARE(static_cast<int>(recorder.messages.size()), 1);
        QCOMPARE(recorder.messages[0].icon, QMessageBox::Warning);
        QVERIFY(recorder.messages[0].text.contains(QStringLiteral("damaged")));
        QFile aside(file.fileName() + QStringLiteral(".damaged"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), content);
        QCOMPARE(ReadStored().runTimes, 1);
    }

    // 640 is below the stated minimum of 800 and 800 meets it. The notice shows while the stored
    // run count is 4 or less and stops at 5, matching its text.
    void screenWidthNotice_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("runTimes");
        QTest::addColumn<bool>("shown");
        QTest::newRow("narrow, first run") << 640 << 0 << true;
        QTest::newRow("narrow, fifth run") << 640 << 4 << true;
        QTest::newRow("narrow, sixth run") << 640 << 5 << false;
        QTest::newRow("wide enough") << 800 << 0 << false;
    }
    void screenWidthNotice() {
        QFETCH(int, width);
        QFETCH(int, runTimes);
        QFETCH(bool, shown);
        ShellFixture fixture;
        // The count is seeded in the main key before CheckScreenWidth reads it.
        fixture.RegIni().SetCurrentSubKey(TStRegIniEx::MainKey);
        fixture.RegIni().WriteInteger(kValueRunTimes, runTimes);
        MessageRecorder recorder;
        CheckScreenWidth(width);
        // Comparing the message count with shown covers both directions: one box when expected and
        // none otherwise.
        QCOMPARE(recorder.messages.size() == 1, shown);
        if (shown) {
            QCOMPARE(recorder.messages[0].text,
                     QStringLiteral("Your monitor is not set to a high enough resolution.\n\n"
                                    "Please increase resolution for best results.\n\n"
                                    "The minimum resolution should be 800 x 600\n\n"
                                    "This message will not display after 5 times."));
        }
    }
};

QUORVANT_WINDOW_TEST_MAIN(StartupTest)

#include "startup_test.moc"
