/*
 * Gathers a finished schedule's inputs and results, with the one-time fees and the disclosed APR,
 * into a TAprDetail of plain numbers for display. Money values become doubles, day counts come
 * from subtracting day numbers, and the net amount financed is NetAmountFinanced's, so it agrees
 * with the figure the APR was solved over.
 */
#include "core/apr/apr_detail.h"

#include "core/apr/schedule_apr.h"
#include "core/finance/frequency_tables.h"

namespace qv {

TAprDetail BuildAprDetail(const TschFlexAmort& schedule, Money oneTimeFees, long double apr) {
    const TFlexScheduleInputs& in = schedule.Inputs();
    const TFlexScheduleResults& out = schedule.Results();
    // 100 ten-thousandths is 0.01, so a balloon amount of 0.0099 (99) counts as no balloon unless
    // a balloon period is set.
    const bool balloon = in.BalloonPeriod > 0 || in.BalloonAmount.TenThousandths() >= 100;
    TAprDetail d;
    d.AmountOfLoan = in.LoanAmount.ToDouble();
    d.TotalOfPayments = out.TotalPayments.ToDouble();
    d.TotalOneTimeFees = oneTimeFees.ToDouble();
    d.OriginationDate = in.OrigDate;
    d.Points = out.PointsAmount.ToDouble();
    d.FirstPaymentDate = in.FirstPmtDate;
    d.NetAmountFinanced = NetAmountFinanced(schedule, oneTimeFees).ToDouble();
    // Day numbers subtract to days: an origination on day 100 and a first payment on day 145 give
    // 45.
    d.DaysToFirstPayment = in.FirstPmtDate - in.OrigDate;
    d.OddDaysInterest = out.OddInterest.ToDouble();
    d.OddDaysToFirstPeriod = out.OddDaysCount;
    d.TotalFinanceCharge = out.TotalInterest.ToDouble();
    d.UnitPeriodsToFirst = out.WholePeriodsBefore;
    d.FirstPaymentAmount = out.FirstPeriodPayment.ToDouble();
    d.FractionalPeriod = out.ShortFraction;
    d.RegularPaymentAmount = in.PeriodicPayment.ToDouble();
    d.LastPaymentDate = out.LastPaymentDate;
    d.LastPaymentAmount = out.LastPayment.ToDouble();
    d.DaysToMaturity = out.LastPaymentDate - in.OrigDate;
    d.BalloonPaymentInterest = balloon ? out.LastPaymentInterest.ToDouble() : 0.0;
    // Under half-monthly acceleration the payments a year are looked up as monthly, not from the
    // entered payment period.
    d.PaymentsPerYear = PaymentsPerYear(
        in.AccelMethod == kAccelHalfMonthly ? static_cast<int>(kPeriodMonthly) : in.PaymentPeriod);
    d.BalloonPaymentPrincipal = balloon ? out.LastPaymentPrincipal.ToDouble() : 0.0;
    d.NumberOfRegularPeriods = out.LastPaymentNumber;
    d.BalloonPaymentTotal = balloon ? out.LastPayment.ToDouble() : 0.0;
    d.BalloonAtPaymentNumber = in.BalloonPeriod;
    d.QuotedNominalRate = in.AnnualRate;
    d.DisclosedRate = apr;
    return d;
}

}  // namespace qv
