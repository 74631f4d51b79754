#include "shell/url_opener.h"

#include <QDesktopServices>
#include <utility>

namespace qv {

namespace {

std::function<void(const QUrl&)>& CurrentOpener() {
    static std::function<void(const QUrl&)> opener;
    return opener;
}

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

void OpenUrl(const QUrl& url) {
    if (CurrentOpener()) {
        CurrentOpener()(url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

ScopedUrlOpener::ScopedUrlOpener(std::function<void(const QUrl&)> opener)
    : previous_(std::exchange(CurrentOpener(), std::move(opener))) {}

ScopedUrlOpener::~ScopedUrlOpener() {
    CurrentOpener() = std::move(previous_);
}

}  // namespace qv
