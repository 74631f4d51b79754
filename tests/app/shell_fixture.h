#pragma once

#include <QApplication>
#include <QByteArray>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/app_objects.h"
#include "app/shell/message_box.h"
#include "core/settings/program_settings.h"

namespace qv::test {

// Points the program's settings and data folders at fresh temporary folders
// for as long as it lives.
class TemporaryFolders {
  public:
    TemporaryFolders() {
        qputenv("QUORVANT_CONFIG_DIR", config_.path().toUtf8());
        qputenv("QUORVANT_DATA_DIR", data_.path().toUtf8());
    }
    QString ConfigPath() const { return config_.path(); }

  private:
    QTemporaryDir config_;
    QTemporaryDir data_;
};

// Every message box the code under test shows, answered with `answer`.
class MessageRecorder {
  public:
    explicit MessageRecorder(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : scope_([this, answer](const MessageRequest& request) {
              messages.push_back(request);
              return answer;
          }) {}

    std::vector<MessageRequest> messages;

  private:
    ScopedMessageBoxHandler scope_;
};

// A fresh program state: temporary folders and the application-wide objects.
struct ShellFixture {
    TemporaryFolders folders;
    std::unique_ptr<ApplicationObjects> objects = std::make_unique<ApplicationObjects>();

    TStRegIniEx& RegIni() { return objects->RegIni(); }
    int ReadMainInteger(const char* name, int fallback) {
        RegIni().SetCurrentSubKey(TStRegIniEx::MainKey);
        return RegIni().ReadInteger(name, fallback);
    }
};

inline QWidget* FindTopLevel(const QString& objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Polls while a modal loop runs: calls `act` on the visible top-level widget
// named `objectName` each time one appears, until the watcher is destroyed.
class TopLevelWatcher {
  public:
    TopLevelWatcher(const QString& objectName, std::function<void(QWidget*)> act) {
        QObject::connect(&timer_, &QTimer::timeout, [objectName, act = std::move(act), this] {
            if (QWidget* widget = FindTopLevel(objectName)) {
                ++seen;
                act(widget);
            }
        });
        timer_.start(10);
    }
    int seen = 0;

  private:
    QTimer timer_;
};

}  // namespace qv::test
