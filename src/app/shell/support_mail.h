#pragma once

class QWidget;

namespace qv {

// Help > "Prepare an e-mail to support group...": asks first, then opens the
// mail program with a question to support, or tells web-mail users where to
// write.
void EmailSupport(QWidget* parent);

// Help > "What's new via email...": a message to the auto-responder, which
// replies with the latest news about the program.
void WhatsNewByEmail(QWidget* parent);

}  // namespace qv
