#pragma once

#include <QString>
#include <vector>

namespace qv {

// The help topics bundled with the program. Each is an HTML file under
// topics/ in help.qrc whose <title> names it and whose
// <meta name="help-context" content="N"> gives the context number windows open
// it by; adding a topic is adding its file and its line in help.qrc.
struct HelpTopic {
    int context = 0;
    QString title;
    QString url;  // qrc: URL of the page
    QString plainText;
};

inline constexpr int kHelpOnHelpContext = 98;
inline constexpr int kPrinterSetupHelpContext = 344;
inline constexpr int kMainWindowHelpContext = 900;

// Sorted by title.
const std::vector<HelpTopic>& HelpTopics();
const HelpTopic* FindHelpTopic(int context);

}  // namespace qv
