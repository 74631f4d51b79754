#pragma once

#include <QString>

namespace qv {

// The publisher's web pages and mail addresses. They are settings of the
// main key, so a site can point them elsewhere; missing values read as our
// defaults.
struct ContactAddresses {
    QString publisherHomepage;
    QString productHomepage;
    QString supportForum;
    QString supportEmail;
    QString autoResponderEmail;
};

ContactAddresses ReadContactAddresses();

}  // namespace qv
