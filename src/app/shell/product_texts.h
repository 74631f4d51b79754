/*
 * Holds the fixed product texts: the main window caption, the application name set at start-up,
 * the two status bar panels and a short comment line. The contact addresses are not here; they
 * come from settings.
 */
#pragma once

#include <QString>
#include <QStringList>

namespace qv {

inline const QString kProductName = QStringLiteral("Quorvant!, The Complete Loan Solution");
inline const QString kStartupTitle =
    QStringLiteral("Quorvant!, The Complete Amortization Solution");
inline const QString kVersionPanel = QStringLiteral(" Quorvant! v.3.00a  03/05/04");
inline const QString kProgramAndVersion = QStringLiteral("Quorvant! v.3.00a");
inline const QString kPublisherNotice =
    QStringLiteral("Copyright \u00a9 2004 Velmora Software. All rights reserved.");
// The same text as the publisher notice.
inline const QString kRightsLine = kPublisherNotice;
inline const QString kComments =
    QStringLiteral("    Helping to make your financial decisions easier.");

// The publisher's notice and how to reach the publisher; the addresses are
// settings.
QStringList MoreInformationLines();

}  // namespace qv
