#pragma once

#include <QApplication>

namespace qv {

// The application object. An exception that escapes an event handler ends
// up in the error box instead of ending the program; handlers should still
// catch their own (RunGuarded), as Qt itself is not built to unwind.
class QuorvantApplication : public QApplication {
    Q_OBJECT

  public:
    QuorvantApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace qv
