#include "app/shell/program.h"

#include <QIcon>

#include "app/advisors/advisor_registration.h"
#include "app/calculators/calculator_registration.h"
#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "app/shell/product_texts.h"
#include "app/shell/quorvant_application.h"
#include "app/shell/start_up_form.h"
#include "core/settings/program_settings.h"

namespace qv {

void RunSession() {
    ApplicationObjects objects;
    if (const QString problem = objects.LoadProblem(); !problem.isEmpty()) {
        ShowMessage(nullptr, QMessageBox::Warning, problem);
    }
    {
        TfrmStartUp startUpForm;
        startUpForm.Run();
    }
    objects.RegIni().EndRun();
}

int RunProgram(int argc, char* argv[]) {
    QuorvantApplication app(argc, argv);
    QApplication::setApplicationName(kStartupTitle);
    // The icon and menu entry the desktop shows for the program's windows (data/quorvant.*).
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/shell/quorvant.svg")));
    QApplication::setDesktopFileName(QStringLiteral("quorvant"));
    // The run ends when the main window closes, whatever else is still open.
    QApplication::setQuitOnLastWindowClosed(false);

    RegisterCalculatorWindows();
    RegisterAdvisorWindows();

    RunSession();
    return 0;
}

}  // namespace qv
