#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace qv {

// A mailto link with the subject and body percent-encoded (line breaks as
// CR LF), safe for any text.
QUrl MailLink(const QString& address, const QString& subject, const QString& body);

// Hands a web address or mail link to the desktop. When no browser or mail program takes
// it, a message over `parent` gives the address, which is also put on the clipboard so it
// can be pasted where it is needed.
void OpenUrl(const QUrl& url, QWidget* parent);

// What opens a link: true when a program took it.
using UrlOpener = std::function<bool(const QUrl&)>;

// Replaces the desktop while alive (tests).
class ScopedUrlOpener {
  public:
    explicit ScopedUrlOpener(UrlOpener opener);
    ~ScopedUrlOpener();
    ScopedUrlOpener(const ScopedUrlOpener&) = delete;
    ScopedUrlOpener& operator=(const ScopedUrlOpener&) = delete;

  private:
    UrlOpener previous_;
};

}  // namespace qv
