#pragma once

#include "core/apr/apr_detail.h"
#include "support/apr_test_loans.h"

namespace qv::test {

// APR detail figures with every field set and a balloon, for the tests of the window and the
// printout; the figures need not come from one schedule.
inline TAprDetail SampleAprDetail() {
    TAprDetail d;
    d.AmountOfLoan = 125000;
    d.TotalOfPayments = 161234.56;
    d.TotalOneTimeFees = 350;
    d.OriginationDate = D(2025, 1, 15);
    d.Points = 1250;
    d.FirstPaymentDate = D(2025, 3, 1);
    d.NetAmountFinanced = 123400;
    d.DaysToFirstPayment = 45;
    d.OddDaysInterest = 48.25;
    d.OddDaysToFirstPeriod = 14;
    d.TotalFinanceCharge = 36234.56;
    d.UnitPeriodsToFirst = 1;
    d.FirstPaymentAmount = 1342.11;
    d.FractionalPeriod = 0.45161;
    d.RegularPaymentAmount = 1342.1;
    d.LastPaymentDate = D(2035, 2, 1);
    d.LastPaymentAmount = 1339.87;
    d.DaysToMaturity = 3669;
    d.BalloonPaymentInterest = 12.5;
    d.PaymentsPerYear = 12;
    d.BalloonPaymentPrincipal = 5000;
    d.NumberOfRegularPeriods = 120;
    d.BalloonPaymentTotal = 5012.5;
    d.BalloonAtPaymentNumber = 120;
    d.QuotedNominalRate = 5.375;
    d.DisclosedRate = 5.61234L;
    return d;
}

}  // namespace qv::test
