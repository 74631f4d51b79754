#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// The one main of the window tests: the offscreen platform, settings and data folders of the
// run's own (a test never touches the user's), and windows that close leave the application
// running, as the main window keeps it in the program.
namespace qv::test {

struct WindowTestOptions {
    // Runs under the en_US locale, for tests that check figures as a US user sees them.
    bool usLocale = false;
};

template <class Test>
int RunWindowTest(int argc, char** argv, WindowTestOptions options = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (options.usLocale) {
        qputenv("LC_ALL", "en_US.UTF-8");
        qputenv("LANG", "en_US.UTF-8");
    }
    QTemporaryDir folders;
    qputenv("QUORVANT_CONFIG_DIR", folders.filePath("config").toUtf8());
    qputenv("QUORVANT_DATA_DIR", folders.filePath("data").toUtf8());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace qv::test

#define QUORVANT_WINDOW_TEST_MAIN(Test)                   \
    int main(int argc, char** argv) {                     \
        return qv::test::RunWindowTest<Test>(argc, argv); \
    }

#define QUORVANT_US_WINDOW_TEST_MAIN(Test)                                    \
    int main(int argc, char** argv) {                                         \
        return qv::test::RunWindowTest<Test>(argc, argv, {.usLocale = true}); \
    }
