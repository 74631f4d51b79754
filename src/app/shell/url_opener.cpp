/*
 * Opens links through a replaceable opener, and falls back to a message and the clipboard when
 * nothing takes the link. A single function-local UrlOpener holds the replacement, and the desktop
 * is used while it is empty. ScopedUrlOpener swaps a replacement in and puts the previous one back
 * when destroyed, so nested scopes unwind in reverse order. MailLink percent-encodes every part of
 * a mailto link.
 */
#include "app/shell/url_opener.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <utility>

#include "app/shell/message_box.h"

namespace qv {

namespace {

UrlOpener& CurrentOpener() {
    static UrlOpener opener;
    return opener;
}

// Turns every line break into CR LF: "a\rb\nc" becomes "a\r\nb\r\nc". The first replace matters,
// because without it "\r\n" would become "\n\n" and then "\r\n\r\n".
QByteArray Encoded(const QString& text, const QByteArray& keep = {}) {
    QString crlf = text;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace('\r', '\n');
    crlf.replace('\n', QStringLiteral("\r\n"));
    return QUrl::toPercentEncoding(crlf, keep);
}

}  // namespace

QUrl MailLink(const QString& address, const QString& subject, const QString& body) {
    const QByteArray link = "mailto:" + Encoded(address.trimmed(), "@") +
                            "?subject=" + Encoded(subject) + "&body=" + Encoded(body);
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

void OpenUrl(const QUrl& url, QWidget* parent) {
    const bool opened = CurrentOpener() ? CurrentOpener()(url) : QDesktopServices::openUrl(url);
    if (opened) {
        return;
    }
    const bool mail = url.scheme() == QStringLiteral("mailto");
    // For a mailto link, the decoded path is the bare address, so the clipboard gets no scheme.
    const QString address = mail ? url.path(QUrl::FullyDecoded) : url.toString();
    QApplication::clipboard()->setText(address);
    ShowMessage(parent, QMessageBox::Information,
                (mail ? QStringLiteral("No e-mail program answered. Please write to\n%1\n\n")
                      : QStringLiteral("No web browser answered. The address is\n%1\n\n"))
                        .arg(address) +
                    QStringLiteral("It has been copied to the clipboard."));
}

ScopedUrlOpener::ScopedUrlOpener(UrlOpener opener)
    : previous_(std::exchange(CurrentOpener(), std::move(opener))) {}

ScopedUrlOpener::~ScopedUrlOpener() {
    CurrentOpener() = std::move(previous_);
}

}  // namespace qv
