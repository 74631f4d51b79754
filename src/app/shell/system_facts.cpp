/*
 * Collects label and value pairs for the about box from Qt's system, screen and storage queries,
 * from /proc files and from the registered owner and organization. Each helper falls back to an
 * empty string, zero or "Unknown" instead of failing. SystemFacts therefore returns seven rows in
 * a fixed order.
 */
#include "app/shell/system_facts.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStorageInfo>
#include <QSysInfo>
#include <QTextStream>
#include <filesystem>

#include "core/base/registered_owner.h"
#include "core/settings/settings_store.h"
#include "core/text/text_format.h"

namespace qv {

namespace {

// Formats a whole number with zero decimals through FormatNumber; the grouping comes from that
// function.
QString Grouped(long long value) {
    return QString::fromStdString(FormatNumber(static_cast<long double>(value), 0));
}

// The first line of a /proc file that starts with `key`, without the key and
// its colon.
QString ProcValue(const QString& file, const QString& key) {
    QFile proc(file);
    // A missing or unreadable file yields an empty string, just like an absent key.
    if (!proc.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    QTextStream in(&proc);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        if (line.startsWith(key)) {
            // Only the first line starting with the key counts; section keeps everything after the
            // first colon, so "model name : X" gives "X".
            return line.section(':', 1).trimmed();
        }
    }
    return {};
}

// Takes the first space-separated word after the colon. A missing key gives an empty string, which
// toLongLong turns into 0.
long long MemInfoKb(const QString& key) {
    // "MemTotal:       16316412 kB"
    return ProcValue(QStringLiteral("/proc/meminfo"), key).section(' ', 0, 0).toLongLong();
}

QString OperatingSystem() {
    return QSysInfo::prettyProductName() + QStringLiteral(", kernel ") + QSysInfo::kernelVersion();
}

QString Cpu() {
    const QString model = ProcValue(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name"));
    // Falls back to Qt's CPU architecture name when /proc/cpuinfo has no model line; simplified
    // collapses runs of whitespace.
    return model.isEmpty() ? QSysInfo::currentCpuArchitecture() : model.simplified();
}

QString ScreenResolution() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return QStringLiteral("Unknown");
    }
    const QSize size = screen->size();
    return QString::number(size.width()) + QStringLiteral(" x ") + QString::number(size.height());
}

QString OrUnknown(const std::string& text) {
    return text.empty() ? QStringLiteral("Unknown") : QString::fromStdString(text);
}

QString FreeDiskSpace() {
    // The data folder may not exist yet: ask about the nearest folder that does.
    std::filesystem::path folder = DataFolder();
    std::error_code ignored;
    // Climbs towards the root until a folder exists. The root is its own parent, so the loop
    // always ends there, even when nothing exists.
    while (!std::filesystem::exists(folder, ignored) && folder.has_parent_path() &&
           folder != folder.parent_path()) {
        folder = folder.parent_path();
    }
    const QStorageInfo storage(QString::fromStdString(folder.string()));
    if (!storage.isValid()) {
        return QStringLiteral("Unknown");
    }
    // Bytes available to this user, shown in whole KB: 2048000 bytes gives 2000 KB.
    return Grouped(storage.bytesAvailable() / 1024) + QStringLiteral(" KB");
}

}  // namespace

// Both figures are formatted the same way; for example, 1234 and 5678 give the header's sample
// text.
QString MemoryText(long long freeKb, long long totalKb) {
    return Grouped(freeKb) + QStringLiteral(" of ") + Grouped(totalKb) + QStringLiteral(" in KB");
}

std::vector<SystemFact> SystemFacts() {
    return {
        {QStringLiteral("Operating System:"), OperatingSystem()},
        {QStringLiteral("CPU:"), Cpu()},
        {QStringLiteral("Free Memory:"), MemoryText(MemInfoKb(QStringLiteral("MemAvailable")),
                                                    MemInfoKb(QStringLiteral("MemTotal")))},
        {QStringLiteral("Screen Resolution:"), ScreenResolution()},
        {QStringLiteral("User:"), OrUnknown(RegisteredOwner())},
        {QStringLiteral("Company:"), OrUnknown(RegisteredOrganization())},
        {QStringLiteral("Free Disk Space:"), FreeDiskSpace()},
    };
}

}  // namespace qv
