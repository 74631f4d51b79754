/*
 * Sends every shell message box through one swappable handler. ShowMessage calls the installed
 * handler if there is one; otherwise it runs a real modal QMessageBox titled with the application
 * name. ScopedMessageBoxHandler installs a handler and restores the one it replaced when
 * destroyed, so nested scopes unwind in order.
 */
#include "app/shell/message_box.h"

#include <QApplication>
#include <exception>

namespace qv {

namespace {

MessageBoxHandler& CurrentHandler() {
    static MessageBoxHandler handler;
    return handler;
}

QMessageBox::StandardButton ShowRealBox(const MessageRequest& request) {
    QMessageBox box(request.icon, QApplication::applicationName(), request.text, request.buttons,
                    request.parent);
    // exec returns the clicked standard button's value, cast back to the enum.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& text, QMessageBox::StandardButtons buttons) {
    const MessageRequest request{parent, icon, text, buttons};
    const auto& handler = CurrentHandler();
    // An empty std::function converts to false, which selects the real box.
    return handler ? handler(request) : ShowRealBox(request);
}

void ShowError(QWidget* parent, const QString& text) {
    ShowMessage(parent, QMessageBox::Critical, text);
}

void RunGuarded(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowError(parent, QString::fromStdString(error.what()));
    }
}

ScopedMessageBoxHandler::ScopedMessageBoxHandler(MessageBoxHandler handler)
    : previous_(std::exchange(CurrentHandler(), std::move(handler))) {}

ScopedMessageBoxHandler::~ScopedMessageBoxHandler() {
    CurrentHandler() = std::move(previous_);
}

}  // namespace qv
