#include "shell/program.h"

#include "calculators/calculator_registration.h"
#include "settings/reg_ini_ex.h"
#include "shell/app_objects.h"
#include "shell/message_box.h"
#include "shell/product_texts.h"
#include "shell/quorvant_application.h"
#include "shell/start_up_form.h"

namespace qv {

void RunSession() {
    ApplicationObjects objects;
    if (const QString problem = objects.LoadProblem(); !problem.isEmpty()) {
        ShowMessage(nullptr, QMessageBox::Warning, problem);
    }
    {
        TfrmMain frmMain;
        frmMain.Run();
    }
    objects.RegIni().EndRun();
}

int RunProgram(int argc, char* argv[]) {
    QuorvantApplication app(argc, argv);
    QApplication::setApplicationName(kStartupTitle);
    // The run ends when the main window closes, whatever else is still open.
    QApplication::setQuitOnLastWindowClosed(false);

    RegisterCalculatorWindows();

    RunSession();
    return 0;
}

}  // namespace qv
