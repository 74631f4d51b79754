#pragma once

#include "core/schedule/simple_normal_amort.h"

namespace qv {

// A level-payment loan as the advisors follow it: a simple normal schedule in arrears whose
// last payment takes up the residual balance.
void CalculateAdvisorSchedule(TschSimpleNormalAmort& schedule, int term, int frequency,
                              int compounding, double amount, double payment, float annualPercent,
                              int pointsPaid = 0);

// The level payment of a loan in cents, at the annual percentage spread evenly over the year.
double AdvisorLevelPayment(double amount, int term, float annualPercent, int frequency);

// How many of the first `periods` payments the schedule has (fewer when the loan is paid off
// sooner).
int PaymentsWithin(const TschSimpleNormalAmort& schedule, int periods);

// The interest of the first `periods` payments; of all of them when the loan is paid off
// sooner.
double InterestThrough(const TschSimpleNormalAmort& schedule, int periods);

// The balance left after `periods` payments, never below zero.
double BalanceAfter(const TschSimpleNormalAmort& schedule, int periods);

}  // namespace qv
