/*
 * Builds the hidden start-up widget that parents the main window, and runs a local event loop
 * until the main window emits Closed. While it is being constructed, it checks the primary screen
 * width. On a narrow screen it warns the user, but only while the run count stored under the
 * registry main key is below a small limit.
 */
#include "app/shell/start_up_form.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>

#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "app/shell/product_texts.h"
#include "app/shell/quorvant_main_window.h"
#include "core/settings/global_value_names.h"
#include "core/settings/program_settings.h"

namespace qv {

namespace {

constexpr int kMinimumWidth = 800;
constexpr int kMinimumHeight = 600;
// The run count at which the resolution notice stops appearing; it is compared with the value
// stored as kValueRunTimes.
constexpr int kResolutionNoticeRuns = 5;

}  // namespace

TfrmStartUp::TfrmStartUp() : QWidget(nullptr, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("True Main Form"));
    resize(214, 115);
    QApplication::setApplicationName(kProductName);
    // Parks the frameless form far outside the visible desktop.
    move(-2000, -2000);
    // With no primary screen the width check is skipped entirely.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        CheckScreenWidth(screen->size().width());
    }
    // Created with this form as parent, so Qt deletes the main window together with the form.
    main_ = new TfrmQuorvantMain(this);
}

void TfrmStartUp::Run() {
    QEventLoop loop;
    // Connected before show, so Closed ends the loop whenever it comes, and Run returns after
    // quit.
    connect(main_, &TfrmQuorvantMain::Closed, &loop, &QEventLoop::quit);
    main_->show();
    loop.exec();
}

void CheckScreenWidth(int screenWidth) {
    if (screenWidth >= kMinimumWidth) {
        return;
    }
    auto& regIni = AppObjects().RegIni();
    regIni.SetCurrentSubKey(TStRegIniEx::MainKey);
    // A missing value reads as 0, so the notice shows; a stored count of 5 or more suppresses it.
    if (regIni.ReadInteger(kValueRunTimes, 0) >= kResolutionNoticeRuns) {
        return;
    }
    ShowMessage(nullptr, QMessageBox::Information,
                QStringLiteral("Your monitor is not set to a high enough resolution.\n\n"
                               "Please increase resolution for best results.\n\n"
                               "The minimum resolution should be ") +
                    QString::number(kMinimumWidth) + QStringLiteral(" x ") +
                    QString::number(kMinimumHeight) + QStringLiteral("\n\n") +
                    QStringLiteral("This message will not display after ") +
                    QString::number(kResolutionNoticeRuns) + QStringLiteral(" times."));
}

}  // namespace qv
