/*
 * Builds the help window: a search box and a topic list beside a QTextBrowser that shows either
 * the chosen page or a generated contents page. The free ShowHelp* functions find or create a
 * window through HelpWindowFor and call one of its Show* methods. Each of those methods resets the
 * search and ends in Present, which places a window that is not yet visible over the asking window
 * and brings it forward. Each list row stores its index into HelpTopics(), and ShowTopicAt uses
 * that index to find the page URL.
 */
#include "app/help/help_window.h"

#include <QFontMetrics>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "app/help/help_topics.h"

namespace qv {

namespace {

// The index is stored in the item rather than taken from the row, because filtering changes which
// row holds which topic.
constexpr int kTopicIndexRole = Qt::UserRole;
constexpr int kPageWidth = 460;
constexpr int kWindowHeight = 520;

// A modal dialog blocks every window but its own: it keeps a help window of its own, which
// goes when the dialog goes. Every other window shares the one kept by the program's
// top-most owner, so it outlives calculator windows.
HelpWindow* HelpWindowFor(QWidget* from) {
    QWidget* owner = from != nullptr ? from->window() : nullptr;
    // Climbs the parents until it reaches a modal window or one with no parent. For a non-modal
    // dialog whose parent is the main window, the owner is the main window.
    while (owner != nullptr && !owner->isModal() && owner->parentWidget() != nullptr) {
        owner = owner->parentWidget();
    }
    if (owner != nullptr) {
        if (auto* existing = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly)) {
            return existing;
        }
    }
    // With no owner, each call makes a new parentless window, which deletes itself on close. With
    // an owner, the new window is its child, so the owner's findChild finds it next time and it is
    // destroyed along with the owner.
    return new HelpWindow(owner);
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quorvant! Help"));
    // A window with a parent is deleted along with that parent; a parentless one has nothing else
    // to delete it.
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
    // Links inside the help pages navigate within the browser, while other links open outside the
    // program.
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
    // The list is as wide as its longest title.
    const int listWidth = TopicListWidth();
    topics_->setMinimumWidth(listWidth);
    splitter->setSizes({listWidth, kPageWidth});
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(splitter);
    // The layout's left margin is counted twice, for both sides, and the splitter handle sits
    // between the two panes.
    resize(listWidth + kPageWidth + 2 * layout->contentsMargins().left() + splitter->handleWidth(),
           kWindowHeight);

    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::FillTopicList);
    connect(topics_, &QListWidget::currentRowChanged, this, &HelpWindow::ShowTopicAt);
    // An empty filter yields no words, and all_of over no words is true, so every topic is listed.
    FillTopicList(QString());
}

int HelpWindow::TopicListWidth() const {
    const QFontMetrics metrics = topics_->fontMetrics();
    int widest = 0;
    for (const HelpTopic& topic : HelpTopics()) {
        widest = std::max(widest, metrics.horizontalAdvance(topic.title));
    }
    // The item's own margins, the list's frame and room for its scroll bar.
    const int scrollBar = topics_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return widest + 4 * metrics.averageCharWidth() + 2 * topics_->frameWidth() + scrollBar;
}

void HelpWindow::ShowContents(QWidget* asking) {
    // Clearing emits textChanged, which refills the list with every topic.
    search_->clear();
    ShowContentsPage(QString());
    Present(asking);
}

void HelpWindow::ShowSearch(QWidget* asking) {
    search_->clear();
    ShowContentsPage(QString());
    Present(asking);
    // Focus is given after Present has shown and activated the window.
    search_->setFocus();
}

void HelpWindow::ShowContext(QWidget* asking, int context) {
    search_->clear();
    const HelpTopic* topic = FindHelpTopic(context);
    if (topic == nullptr) {
        ShowContentsPage(QStringLiteral("There is no help topic for this window yet."));
    } else {
        browser_->setSource(QUrl(topic->url));
    }
    Present(asking);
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
    // Each space-separated word must appear, case-insensitively, in the title or the text. For
    // example, "loan rate" lists only topics containing both "loan" and "rate".
    const QStringList words = filter.split(' ', Qt::SkipEmptyParts);
    // Blocking the list's signals keeps clear() and the refill from emitting currentRowChanged,
    // which would replace the page being read.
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
    // item() returns null for row -1, which is what the list reports when it has no current row.
    if (const QListWidgetItem* item = topics_->item(row)) {
        browser_->setSource(QUrl(HelpTopics().at(item->data(kTopicIndexRole).toInt()).url));
    }
}

void HelpWindow::ShowContentsPage(const QString& note) {
    QString html = QStringLiteral("<h2>Quorvant! Help: Contents</h2>");
    if (!note.isEmpty()) {
        // The note is escaped so that its text shows literally.
        html += QStringLiteral("<p><i>") + note.toHtmlEscaped() + QStringLiteral("</i></p>");
    }
    html += QStringLiteral("<ul>");
    for (const HelpTopic& topic : HelpTopics()) {
        // Each link's href is the topic's qrc URL, so clicking it opens that page in the browser.
        html += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                    .arg(topic.url, topic.title.toHtmlEscaped());
    }
    html += QStringLiteral("</ul>");
    browser_->setHtml(html);
}

// A help window that opens comes up centred over the window that asked for it, kept on that
// window's screen; one already open stays where the user put it.
void HelpWindow::Present(QWidget* asking) {
    // A minimized window still counts as visible, so after it is restored it keeps its place and
    // skips the placement below.
    if (isMinimized()) {
        showNormal();
    }
    if (!isVisible() && asking != nullptr) {
        // Not shown yet, this window has no frame: it is taken to get one like the asking
        // window's.
        const QWidget* over = asking->window();
        const QRect overFrame = over->frameGeometry();
        // This is the offset from the frame's corner to the client area's corner (the title bar
        // and border). setGeometry works on the client area, so the offset is added back at the
        // end.
        const QPoint frameCorner = over->geometry().topLeft() - overFrame.topLeft();
        // The frame is estimated as this window's size plus the border thickness of the asking
        // window.
        QRect frame(QPoint(), size() + overFrame.size() - over->size());
        frame.moveCenter(overFrame.center());
        if (const QScreen* screen = over->screen()) {
            const QRect room = screen->availableGeometry();
            // The max() keeps the upper bound from going below room.left() when the frame is wider
            // than the screen; the frame is then pinned to the left edge. For example, a 1920-wide
            // screen and an 800-wide frame allow a left edge from 0 to 1120.
            frame.moveLeft(std::clamp(frame.left(), room.left(),
                                      std::max(room.left(), room.right() + 1 - frame.width())));
            frame.moveTop(std::clamp(frame.top(), room.top(),
                                     std::max(room.top(), room.bottom() + 1 - frame.height())));
        }
        // Converts the frame position back to the client area.
        setGeometry(QRect(frame.topLeft() + frameCorner, size()));
    }
    show();
    // Both raise and activate also run for a window that is already open, so it comes in front of
    // the asking window.
    raise();
    activateWindow();
}

void ShowHelpContents(QWidget* from) {
    HelpWindowFor(from)->ShowContents(from);
}

void ShowHelpSearch(QWidget* from) {
    HelpWindowFor(from)->ShowSearch(from);
}

void ShowHelpContext(QWidget* from, int context) {
    HelpWindowFor(from)->ShowContext(from, context);
}

}  // namespace qv
