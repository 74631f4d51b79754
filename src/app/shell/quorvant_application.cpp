/*
 * Wraps each event dispatch so a std::exception escaping a handler shows the error box over the
 * active window, and the event counts as handled.
 */
#include "app/shell/quorvant_application.h"

#include <exception>

#include "app/shell/message_box.h"

namespace qv {

QuorvantApplication::QuorvantApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuorvantApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowError(activeWindow(), QString::fromStdString(error.what()));
        return true;
    }
}

}  // namespace qv
