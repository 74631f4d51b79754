/*
 * A Tip of the Day dialog over a fixed list of ten tips. It opens on a chosen tip, and Next Tip
 * steps forward, wrapping around after the last one. The start-up check box starts in the given
 * state, and ShowAtStartup reports its current state. Close is the only way out and rejects the
 * dialog.
 */
#include "app/shell/tip_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace qv {

const QStringList& TipDialog::Tips() {
    // A function-local static, built once on first use. ShowTip wraps indexes against its size, so
    // adding or removing tips needs no other change.
    static const QStringList tips = {
        QStringLiteral("Leave the one figure you want to know at zero and press "
                       "\"Calc\": the calculator solves for it and marks it with an "
                       "asterisk."),
        QStringLiteral("\"Copy\" puts a calculator's figures on the clipboard as "
                       "aligned text, ready to paste into a letter or an e-mail."),
        QStringLiteral("You can keep two copies of each calculator open at once, for "
                       "example to compare two loans side by side."),
        QStringLiteral("The \"Windows\" menu lists every open calculator. Choose one to "
                       "bring it to the front, even when it is minimised."),
        QStringLiteral("On a calculator's \"Options\" page you choose whether it opens "
                       "with your last calculation or with default values."),
        QStringLiteral("Preferences > Global Options... sets the default rate, payment "
                       "period and other values every calculator can start from."),
        QStringLiteral("Turn \"Save Positions\" and \"Restore Positions\" on in the "
                       "Preferences menu and each window reopens where you left it."),
        QStringLiteral("Press Esc to close a calculator window, and F1 for help on "
                       "the window you are in."),
        QStringLiteral("\"Undo\" brings back the figures of the last calculation after "
                       "you have changed some of them."),
        QStringLiteral("Preferences > Printer Font chooses the font of every printout; "
                       "File > Printer setup... chooses the printer."),
    };
    return tips;
}

TipDialog::TipDialog(int firstTip, bool showAtStartup, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TipDialog"));
    setWindowTitle(tr("Tip of the Day"));

    auto* icon = new QLabel(this);
    // The information icon of the current style, rendered at 32 by 32 pixels.
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* heading = new QLabel(tr("<b>Did you know...</b>"), this);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("lTipText"));
    text_->setWordWrap(true);
    // A floor for the text area, so a short tip does not shrink it below 340 by 90 pixels.
    text_->setMinimumSize(340, 90);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    showAtStartup_ = new QCheckBox(tr("&Show tips at start-up"), this);
    showAtStartup_->setObjectName(QStringLiteral("cbxShowAtStartup"));
    showAtStartup_->setChecked(showAtStartup);

    auto* buttons = new QDialogButtonBox(this);
    auto* next = buttons->addButton(tr("&Next Tip"), QDialogButtonBox::ActionRole);
    next->setObjectName(QStringLiteral("btnNextTip"));
    buttons->addButton(QDialogButtonBox::Close);
    // Passes current_ + 1 without a bound check; ShowTip wraps it, so after the tenth tip the
    // first comes back.
    connect(next, &QPushButton::clicked, this, [this] { ShowTip(current_ + 1); });
    // The Close button has the reject role, so it and Esc both end exec with Rejected; nothing
    // here accepts.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(heading);
    textColumn->addWidget(text_, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(textColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(showAtStartup_);
    layout->addWidget(buttons);

    // Must come after text_ is created, since ShowTip writes to it. An out-of-range firstTip is
    // wrapped rather than rejected.
    ShowTip(firstTip);
}

// Reads the check box when called, so it still reflects the user's choice after exec returns, as
// long as the dialog object exists.
bool TipDialog::ShowAtStartup() const {
    return showAtStartup_->isChecked();
}

void TipDialog::ShowTip(int index) {
    const int count = static_cast<int>(Tips().size());
    // Maps any int, negatives included, into 0 to count-1. With 10 tips, 12 gives 2, and -1 gives
    // ((-1 % 10) + 10) % 10 = 9.
    current_ = ((index % count) + count) % count;
    text_->setText(Tips().at(current_));
}

}  // namespace qv
