#pragma once

#include <QWidget>

namespace qv {

class TfrmQuorvantMain;

// The hidden start-up form: it owns the main window for the whole run and
// ends the run when the main window closes.
class TfrmStartUp : public QWidget {
    Q_OBJECT

  public:
    TfrmStartUp();

    // Shows the main window and returns when it has been closed.
    void Run();

  private:
    TfrmQuorvantMain* main_;
};

// Warns about a screen narrower than 800 pixels on the first five runs.
void CheckScreenWidth(int screenWidth);

}  // namespace qv
