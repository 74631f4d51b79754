/*
 * Loads the bundled HTML help pages once, on the first call to HelpTopics, into a vector sorted by
 * title and held in a function-local static. ReadTopic pulls each page's context number and title
 * out of the raw HTML with regular expressions and keeps a plain-text copy for word searches.
 * FindHelpTopic scans that same vector for a context number.
 */
#include "app/help/help_topics.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>

// Resources of a static library must be registered by hand, and only from
// outside any namespace.
static void RegisterHelpResources() {
    Q_INIT_RESOURCE(help);
}

namespace qv {

namespace {

const QString kTopicFolder = QStringLiteral(":/help/topics");

HelpTopic ReadTopic(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QString html = QString::fromUtf8(file.readAll());
    // When a page has no help-context meta tag, captured(1) is empty and toInt() gives 0, so that
    // topic gets context 0.
    static const QRegularExpression contextPattern(
        QStringLiteral("<meta\\s+name=\"help-context\"\\s+content=\"(\\d+)\""),
        QRegularExpression::CaseInsensitiveOption);
    // The lazy .*? stops at the first closing tag, and DotMatchesEverything lets a title run over
    // several lines.
    static const QRegularExpression titlePattern(
        QStringLiteral("<title>(.*?)</title>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QTextDocument document;
    document.setHtml(html);
    // The path is already ":/help/topics/name.html", so prefixing "qrc" gives the URL
    // "qrc:/help/topics/name.html" that QTextBrowser can load.
    return {contextPattern.match(html).captured(1).toInt(),
            titlePattern.match(html).captured(1).trimmed(), QStringLiteral("qrc") + path,
            document.toPlainText()};
}

std::vector<HelpTopic> LoadTopics() {
    // Registration runs before QDir lists the folder, so the folder's pages are there to be
    // listed.
    RegisterHelpResources();
    std::vector<HelpTopic> topics;
    const QDir folder(kTopicFolder);
    for (const QString& name : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        topics.push_back(ReadTopic(folder.filePath(name)));
    }
    std::sort(topics.begin(), topics.end(), [](const HelpTopic& a, const HelpTopic& b) {
        return QString::localeAwareCompare(a.title, b.title) < 0;
    });
    return topics;
}

}  // namespace

const std::vector<HelpTopic>& HelpTopics() {
    // A function-local static is built once, even with concurrent first calls. Later calls return
    // the same vector, so pointers that FindHelpTopic hands out stay valid for the life of the
    // program.
    static const std::vector<HelpTopic> topics = LoadTopics();
    return topics;
}

const HelpTopic* FindHelpTopic(int context) {
    const auto& topics = HelpTopics();
    const auto found = std::find_if(topics.begin(), topics.end(),
                                    [context](const HelpTopic& t) { return t.context == context; });
    // Only the first topic with a given context can be found; any later topic with the same number
    // is never returned.
    return found == topics.end() ? nullptr : &*found;
}

}  // namespace qv
