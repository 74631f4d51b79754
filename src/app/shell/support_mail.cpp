/*
 * Opens the user's mail program, through OpenUrl, with a prepared message built by MailLink from
 * the contact addresses, after a confirmation box. EmailSupport asks Yes or No. On any other
 * answer it shows the support address and the program version as plain text for web-mail users
 * instead. WhatsNewByEmail targets the auto-responder and does nothing unless the answer is Ok.
 */
#include "app/shell/support_mail.h"

#include "app/shell/contact_addresses.h"
#include "app/shell/message_box.h"
#include "app/shell/product_texts.h"
#include "app/shell/url_opener.h"

namespace qv {

void EmailSupport(QWidget* parent) {
    // Read on each call, so both the mail link and the fallback text below use the same addresses.
    const ContactAddresses addresses = ReadContactAddresses();
    const auto answer = ShowMessage(
        parent, QMessageBox::Information,
        QStringLiteral("This will open your default email program and start\nan email to our "
                       "support group. You'll enter your\nquestion or comment, review the email "
                       "and send.\n\nThis will probably not work for \"AOL\" users and\nother Web "
                       "based email programs such as Hotmail.\n\nContinue?"),
        QMessageBox::Yes | QMessageBox::No);
    // Any answer but Yes falls through to the written instructions at the end.
    if (answer == QMessageBox::Yes) {
        // The body opens with the program name and version, then leaves room for the question and
        // asks for the figures, which the Copy button can supply.
        const QString body =
            QStringLiteral(
                "Program: %1\n\n"
                "Please type your question or comment below this line, and give a "
                "specific example (the figures you entered and what you expected).\n"
                "Tip: the Copy button of any calculator puts its figures on the "
                "clipboard; paste them here.\n\n")
                .arg(kProgramAndVersion);
        OpenUrl(MailLink(addresses.supportEmail,
                         QStringLiteral("Support question about ") + kProgramAndVersion, body),
                parent);
        // Returning here stops the web-mail instructions from also appearing after the mail
        // program has been opened.
        return;
    }
    ShowMessage(parent, QMessageBox::Information,
                QStringLiteral("If you use a Web based email program, please write to\n%1\n\n"
                               "State the program's name and version, and your question, "
                               "clearly.\n\n%2")
                    .arg(addresses.supportEmail, kProgramAndVersion));
}

void WhatsNewByEmail(QWidget* parent) {
    const ContactAddresses addresses = ReadContactAddresses();
    const auto answer = ShowMessage(
        parent, QMessageBox::Information,
        QStringLiteral("Your email program will open with the address of our auto-responder, "
                       "which replies at once with the latest information about %1.\n"
                       "Do not add any message text: just send the email.\n\n"
                       "If you use a Web based email program, send an empty message to\n%2\n"
                       "Questions go to our support group at\n%3")
            .arg(kProgramAndVersion, addresses.autoResponderEmail, addresses.supportEmail),
        QMessageBox::Ok | QMessageBox::Cancel);
    // Cancel, or any answer other than Ok, ends the call without opening the mail program.
    if (answer != QMessageBox::Ok) {
        return;
    }
    // The subject and the body both name kProgramAndVersion; the body tells the user to add no
    // text, since the reply is automatic.
    OpenUrl(MailLink(addresses.autoResponderEmail,
                     QStringLiteral("What's new in ") + kProgramAndVersion + '?',
                     QStringLiteral("Please do not add a message. The latest information "
                                    "about %1 will be sent back to you by return email.")
                         .arg(kProgramAndVersion)),
            parent);
}

}  // namespace qv
