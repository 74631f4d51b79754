/*
 * Builds the more-information lines: the publisher notice, a blank line, the publisher's name,
 * then the web pages and support mail, read from settings at each call.
 */
#include "app/shell/product_texts.h"

#include "app/shell/contact_addresses.h"

namespace qv {

QStringList MoreInformationLines() {
    const ContactAddresses addresses = ReadContactAddresses();
    return {
        kPublisherNotice,
        QString(),
        QStringLiteral("Velmora Software"),
        QStringLiteral("Web: ") + addresses.publisherHomepage,
        QStringLiteral("Quorvant! on the web: ") + addresses.productHomepage,
        QStringLiteral("Support forum: ") + addresses.supportForum,
        QStringLiteral("Support e-mail: ") + addresses.supportEmail,
    };
}

}  // namespace qv
