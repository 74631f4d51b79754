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

    // `asking` is the window the help was asked from; an opening help window comes up over it.
    void ShowContents(QWidget* asking);
    void ShowSearch(QWidget* asking);
    void ShowContext(QWidget* asking, int context);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FillTopicList(const QString& filter);
    void ShowTopicAt(int row);
    void ShowContentsPage(const QString& note);
    void Present(QWidget* asking);
    int TopicListWidth() const;

    QLineEdit* search_;
    QListWidget* topics_;
    QTextBrowser* browser_;
};

// The help commands of every window. `from` is any window of the program, a modal dialog
// included: the help stays usable while the dialog is open.
void ShowHelpContents(QWidget* from);
void ShowHelpSearch(QWidget* from);
void ShowHelpContext(QWidget* from, int context);

}  // namespace qv
