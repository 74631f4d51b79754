#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace qv {

// Every message box of the shell goes through here, so tests can answer them
// without a modal loop.
struct MessageRequest {
    QWidget* parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::Information;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

using MessageBoxHandler = std::function<QMessageBox::StandardButton(const MessageRequest&)>;

QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// The error box that stands in for the application's default exception box.
void ShowError(QWidget* parent, const QString& text);

// Runs an event handler; an exception it throws is shown in the error box and
// the window stays usable.
void RunGuarded(QWidget* parent, const std::function<void()>& handler);

// Replaces the real boxes while alive.
class ScopedMessageBoxHandler {
  public:
    explicit ScopedMessageBoxHandler(MessageBoxHandler handler);
    ~ScopedMessageBoxHandler();
    ScopedMessageBoxHandler(const ScopedMessageBoxHandler&) = delete;
    ScopedMessageBoxHandler& operator=(const ScopedMessageBoxHandler&) = delete;

  private:
    MessageBoxHandler previous_;
};

}  // namespace qv
