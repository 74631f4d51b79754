#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace qv {

// The program's help: a topic list with a search box beside the page being
// read. One help window serves the whole program.
class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget* owner);

    void ShowContents();
    void ShowSearch();
    void ShowContext(int context);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FillTopicList(const QString& filter);
    void ShowTopicAt(int row);
    void ShowContentsPage(const QString& note);
    void Present();

    QLineEdit* search_;
    QListWidget* topics_;
    QTextBrowser* browser_;
};

// The help commands of every window. `from` is any window of the program; the
// help window is kept by the program's top-most owner so it outlives
// calculator windows.
void ShowHelpContents(QWidget* from);
void ShowHelpSearch(QWidget* from);
void ShowHelpContext(QWidget* from, int context);

}  // namespace qv
