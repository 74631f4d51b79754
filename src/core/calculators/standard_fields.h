/*
 * Constexpr builders of the field and default specs that several calculators share, so each shared
 * field's label, control, caption, items and help topic are written once. Each calculator places
 * them in its own field order. The default builders take target, the CalcRecord index that the
 * default fills, which differs between calculators. Each global lambda reads the matching program
 * setting from TStRegIniEx and returns it as a double.
 */
#pragma once

#include "core/calculators/calculator_layout.h"
#include "core/settings/program_settings.h"
#include "core/text/item_lists.h"

namespace qv {

// The loan figures and settings combos that several calculators show on their Calculator page.

constexpr FieldSpec LoanAmountField() {
    return {.label = "lPV",
            .control = "oedPV",
            .caption = "&Amount of Loan?:",
            .kind = FieldKind::Money,
            .helpContext = 6};
}

constexpr FieldSpec TotalPeriodsField() {
    return {.label = "lNumPmts",
            .control = "oedNumPmts",
            .caption = "&Total Periods? (#):",
            .kind = FieldKind::Count,
            .helpContext = 97};
}

// The caller supplies the help topic; the interest and remaining balance calculators both pass 9.
constexpr FieldSpec AnnualRateField(int helpContext) {
    return {.label = "lRate",
            .control = "oedRate",
            .caption = "Annual &Rate? (%):",
            .kind = FieldKind::Rate,
            .helpContext = helpContext};
}

// Publisher 5 here matches DefaultPaymentPeriodField, and 6 on the compounding field matches
// DefaultCompoundingField. This keeps each Calculator combo and its default alike.
constexpr FieldSpec PaymentPeriodField() {
    return {.label = "lPYR",
            .control = "cbxPYR",
            .caption = "Payme&nt Period?:",
            .kind = FieldKind::Combo,
            .publisher = 5,
            .items = kPaymentFrequencyItems,
            .helpContext = 127};
}

constexpr FieldSpec CompoundingField() {
    return {.label = "lCmpPYR",
            .control = "cbxCmpPYR",
            .caption = "Compounding Perio&d?:",
            .kind = FieldKind::Combo,
            .publisher = 6,
            .items = kCompoundingFrequencyItems,
            .helpContext = 13};
}

// Unlike the period and compounding combos, this combo sets no publisher.
constexpr FieldSpec PaymentTimingField() {
    return {.label = "lPmtMthd",
            .control = "cbxPmtMthd",
            .caption = "Payment &Method?:",
            .kind = FieldKind::Combo,
            .items = kPaymentTimingItems,
            .helpContext = 17};
}

constexpr FieldSpec AmortMethodField() {
    return {.label = "lAmortMthd",
            .control = "cbxAmortMthd",
            .caption = "Amorti&zing Method?:",
            .kind = FieldKind::Combo,
            .items = kAmortizationMethodItems,
            .helpContext = 12};
}

// The local defaults that the loan calculators share. Each mirrors the global default of the
// same caption; `target` is the Calculator field it sets.

constexpr DefaultFieldSpec DefaultAmortMethodField(int target) {
    // The caption and items are those of AmortMethodField, so the default offers the same choices
    // as the Calculator combo.
    return {.label = "lDefaultAmortMthd",
            .control = "cbxDefaultAmortMthd",
            .caption = "Amorti&zing Method?:",
            .items = kAmortizationMethodItems,
            .helpContext = 12,
            .target = target,
            .global = [](const TStRegIniEx& g) { return double(g.AmortizingMethod()); }};
}

constexpr DefaultFieldSpec DefaultPaymentTimingField(int target) {
    return {.label = "lDefaultPmtMthd",
            .control = "cbxDefaultPmtMthd",
            .caption = "Payment &Method?:",
            .items = kPaymentTimingItems,
            .helpContext = 17,
            .target = target,
            .global = [](const TStRegIniEx& g) { return double(g.PaymentMethod()); }};
}

// The publisher and items repeat CompoundingField's, so an index taken from the setting means the
// same entry in both combos.
constexpr DefaultFieldSpec DefaultCompoundingField(int target) {
    return {.label = "lDefaultCmpPYR",
            .control = "cbxDefaultCmpPYR",
            .caption = "Compounding Perio&d?:",
            .publisher = 6,
            .items = kCompoundingFrequencyItems,
            .helpContext = 13,
            .target = target,
            .global = [](const TStRegIniEx& g) { return double(g.CompoundingPeriod()); }};
}

// The publisher and items repeat PaymentPeriodField's, keeping the default's index aligned with
// the Calculator combo.
constexpr DefaultFieldSpec DefaultPaymentPeriodField(int target) {
    return {.label = "lDefaultPYR",
            .control = "cbxDefaultPYR",
            .caption = "Payme&nt Period?:",
            .publisher = 5,
            .items = kPaymentFrequencyItems,
            .helpContext = 127,
            .target = target,
            .global = [](const TStRegIniEx& g) { return double(g.PaymentPeriod()); }};
}

// This is the only default builder here that sets a kind. The others are combos, given only their
// items.
constexpr DefaultFieldSpec DefaultAnnualRateField(int target, int helpContext) {
    return {.label = "lDefaultRate",
            .control = "oedDefaultRate",
            .caption = "Annual &Rate? (%):",
            .kind = FieldKind::Rate,
            .helpContext = helpContext,
            .target = target,
            .global = [](const TStRegIniEx& g) { return double(g.DefaultRate()); }};
}

}  // namespace qv
