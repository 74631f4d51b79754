/*
 * Builds the About dialog as two stacked pages. The main page shows the product, its version, the
 * rights line and a table of system facts, and the second page shows further information lines.
 * The More button flips between the pages and renames itself to match, while OK closes the dialog.
 * The dialog sizes itself to its contents and centres itself on the primary screen's available
 * area.
 */
#include "app/shell/about_box.h"

#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QSysInfo>
#include <QVBoxLayout>

#include "app/shell/product_texts.h"
#include "app/shell/system_facts.h"

namespace qv {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));

    pages_ = new QStackedWidget(this);
    pages_->addWidget(BuildMainPage());
    pages_->addWidget(BuildMorePage());

    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    more_ = new QPushButton(QStringLiteral("Mo&re"), this);
    more_->setObjectName(QStringLiteral("btnMore"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(more_, &QPushButton::clicked, this, &TAboutBox::TogglePage);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(more_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);

    // The dialog is sized first so that rect() holds the final size used for centring below. With
    // no primary screen, the window stays where Qt places it.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

QWidget* TAboutBox::BuildMainPage() {
    auto* page = new QWidget(this);
    auto* product = new QLabel(kProductName, page);
    QFont bold = product->font();
    bold.setBold(true);
    // The product name is drawn bold at 1.3 times the label's usual size.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    product->setFont(bold);
    const QString version =
        QStringLiteral("Version: 3.00a     03/05/04     %1-bit").arg(QSysInfo::WordSize);
    auto* facts = new QFrame(page);
    facts->setObjectName(QStringLiteral("pnlSystemFacts"));
    facts->setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout(facts);
    for (const auto& [label, value] : SystemFacts()) {
        auto* valueLabel = new QLabel(value, facts);
        // Values can be selected with the mouse for copying; the labels beside them cannot.
        valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, valueLabel);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(product);
    layout->addWidget(new QLabel(version, page));
    layout->addWidget(new QLabel(kRightsLine, page));
    layout->addWidget(new QLabel(kComments, page));
    layout->addWidget(facts);
    return page;
}

QWidget* TAboutBox::BuildMorePage() {
    auto* page = new QWidget(this);
    auto* lines = new QLabel(MoreInformationLines().join('\n'), page);
    lines->setObjectName(QStringLiteral("lMoreInformation"));
    lines->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lines->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lines);
    return page;
}

void TAboutBox::TogglePage() {
    // Page 0 is the main page. From it the button goes to page 1 and reads "&Back"; from page 1 it
    // returns and reads "Mo&re" again.
    const bool toMore = pages_->currentIndex() == 0;
    pages_->setCurrentIndex(toMore ? 1 : 0);
    more_->setText(toMore ? QStringLiteral("&Back") : QStringLiteral("Mo&re"));
}

}  // namespace qv
