#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace qv {

// A mailto link with the subject and body percent-encoded (line breaks as
// CR LF), safe for any text.
QUrl MailLink(const QString& address, const QString& subject, const QString& body);

// Hands a web address or mail link to the desktop. Nothing is reported when no
// program is set up to handle it.
void OpenUrl(const QUrl& url);

// Replaces the desktop while alive (tests).
class ScopedUrlOpener {
  public:
    explicit ScopedUrlOpener(std::function<void(const QUrl&)> opener);
    ~ScopedUrlOpener();
    ScopedUrlOpener(const ScopedUrlOpener&) = delete;
    ScopedUrlOpener& operator=(const ScopedUrlOpener&) = delete;

  private:
    std::function<void(const QUrl&)> previous_;
};

}  // namespace qv
