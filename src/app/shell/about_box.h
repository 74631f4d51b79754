#pragma once

#include <QDialog>

class QPushButton;
class QStackedWidget;

namespace qv {

// "About": the product, its version and a page of facts about this computer;
// "Mo&re" turns to the publisher's contact lines.
class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* parent);

  private:
    QWidget* BuildMainPage();
    QWidget* BuildMorePage();
    void TogglePage();

    QStackedWidget* pages_;
    QPushButton* more_;
};

}  // namespace qv
