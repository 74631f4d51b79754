#include "shell/program.h"

#include <QApplication>
#include <QMainWindow>

namespace qv {

int RunProgram(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvant!, The Complete Loan Solution");
    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.show();
    return QApplication::exec();
}

}  // namespace qv
