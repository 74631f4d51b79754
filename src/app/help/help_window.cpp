#include "help/help_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "help/help_topics.h"

namespace qv {

namespace {

constexpr int kTopicIndexRole = Qt::UserRole;

HelpWindow* HelpWindowFor(QWidget* from) {
    QWidget* owner = from;
    while (owner != nullptr && owner->parentWidget() != nullptr) {
        owner = owner->parentWidget();
    }
    if (owner != nullptr) {
        if (auto* existing = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
            return existing;
        }
    }
    return new HelpWindow(owner);
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quorvant! Help"));
    if (owner == nullptr) {
        setAttribute(Qt::WA_DeleteOnClose);
    }

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("edtSearch"));
    search_->setPlaceholderText(QStringLiteral("Type a word to find"));
    search_->setClearButtonEnabled(true);
    topics_ = new QListWidget(this);
    topics_->setObjectName(QStringLiteral("lstTopics"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenExternalLinks(true);

    auto* findLabel = new QLabel(QStringLiteral("&Find a topic:"), this);
    findLabel->setBuddy(search_);
    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(findLabel);
    sideLayout->addWidget(search_);
    sideLayout->addWidget(topics_);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(side);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 560});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    resize(760, 520);

    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::FillTopicList);
    connect(topics_, &QListWidget::currentRowChanged, this, &HelpWindow::ShowTopicAt);
    FillTopicList(QString());
}

void HelpWindow::ShowContents() {
    search_->clear();
    ShowContentsPage(QString());
    Present();
}

void HelpWindow::ShowSearch() {
    search_->clear();
    ShowContentsPage(QString());
    Present();
    search_->setFocus();
}

void HelpWindow::ShowContext(int context) {
    search_->clear();
    const HelpTopic* topic = FindHelpTopic(context);
    if (topic == nullptr) {
        ShowContentsPage(QStringLiteral("There is no help topic for this window yet."));
    } else {
        browser_->setSource(QUrl(topic->url));
    }
    Present();
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Topics whose title or text holds every word of the filter.
void HelpWindow::FillTopicList(const QString& filter) {
    const QStringList words = filter.split(' ', Qt::SkipEmptyParts);
    const QSignalBlocker blocker(topics_);
    topics_->clear();
    const auto& all = HelpTopics();
    for (int index = 0; index < static_cast<int>(all.size()); ++index) {
        const HelpTopic& topic = all[index];
        const bool matches = std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return topic.title.contains(word, Qt::CaseInsensitive) ||
                   topic.plainText.contains(word, Qt::CaseInsensitive);
        });
        if (matches) {
            auto* item = new QListWidgetItem(topic.title, topics_);
            item->setData(kTopicIndexRole, index);
        }
    }
}

void HelpWindow::ShowTopicAt(int row) {
    if (const QListWidgetItem* item = topics_->item(row)) {
        browser_->setSource(QUrl(HelpTopics().at(item->data(kTopicIndexRole).toInt()).url));
    }
}

void HelpWindow::ShowContentsPage(const QString& note) {
    QString html = QStringLiteral("<h2>Quorvant! Help: Contents</h2>");
    if (!note.isEmpty()) {
        html += QStringLiteral("<p><i>") + note.toHtmlEscaped() + QStringLiteral("</i></p>");
    }
    html += QStringLiteral("<ul>");
    for (const HelpTopic& topic : HelpTopics()) {
        html += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                    .arg(topic.url, topic.title.toHtmlEscaped());
    }
    html += QStringLiteral("</ul>");
    browser_->setHtml(html);
}

void HelpWindow::Present() {
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

void ShowHelpContents(QWidget* from) {
    HelpWindowFor(from)->ShowContents();
}

void ShowHelpSearch(QWidget* from) {
    HelpWindowFor(from)->ShowSearch();
}

void ShowHelpContext(QWidget* from, int context) {
    HelpWindowFor(from)->ShowContext(context);
}

}  // namespace qv
