/*
 * Tests TbufAprInfo, whose Load fills Block from a borrower account record and from creditor
 * settings kept in a TStRegIniEx. Its Accept checks the edited block, and only when the check
 * passes does it write the borrower back to the account and the creditor to the settings. The
 * fixture fills the account and the creditor defaults before it calls Load, so each test starts
 * from a loaded block, then edits Block directly and calls Accept.
 */
#include "core/amortization/apr_info_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/settings/program_settings.h"
#include "core/settings/settings_store.h"

namespace qv {
namespace {

class AprInfoTest : public ::testing::Test {
  protected:
    // Load must run last, after the account and the creditor defaults are both filled, because it
    // copies from them.
    AprInfoTest() {
        account_.AccountNumber = "A-17";
        account_.FirstName = "Ada";
        account_.MiddleInitial = "K";
        account_.LastName = "Lovelace";
        account_.Address1 = "12 Analytical Row";
        account_.City = "London";
        account_.Phone1 = "555-010-2000";
        regIni_.SetDefaultText("Creditor", "First Thrift Bank");
        regIni_.SetDefaultText("Creditor Loan Officer", "M. Somerville");
        regIni_.SetDefaultText("Creditor City", "Leeds");
        regIni_.SetDefaultText("Creditor Phone 1", "555-020-3000");
        info_.Load();
    }

    TAccountInfo account_;
    SettingsStore store_;
    // Members are built in declaration order, so store_ and account_ already exist when regIni_
    // and info_ are built on them.
    TStRegIniEx regIni_{store_};
    TbufAprInfo info_{account_, regIni_};
};

TEST_F(AprInfoTest, LoadTakesTheBorrowerRecordTheCreditorSettingsAndFirstRequirements) {
    EXPECT_EQ(info_.Block.Borrower.FirstName, "Ada");
    EXPECT_EQ(info_.Block.Borrower.LastName, "Lovelace");
    EXPECT_EQ(info_.Block.Borrower.Phone1, "555-010-2000");
    EXPECT_EQ(info_.Block.Creditor.Name, "First Thrift Bank");
    EXPECT_EQ(info_.Block.Creditor.LoanOfficer, "M. Somerville");
    EXPECT_EQ(info_.Block.Creditor.City, "Leeds");
    EXPECT_EQ(info_.Block.Creditor.Phone1, "555-020-3000");
    const TCreditorRequirements& r = info_.Block.Requirements;
    EXPECT_EQ(r.FilingFees, 0.0);
    EXPECT_EQ(r.LateCharge, 0.0);
    // A fresh load checks Credit Life and no other insurance kind, and leaves every option in the
    // other groups unchecked.
    EXPECT_TRUE(r.CreditLife);
    EXPECT_FALSE(r.CreditDisability || r.CreditLifeAndDisability);
    EXPECT_FALSE(r.SecurityPurchasedGoods || r.SecurityOther);
    EXPECT_FALSE(r.ItemizationNo || r.ItemizationYes);
    EXPECT_FALSE(r.PrepaymentPenalty || r.PrepaymentRefund);
    EXPECT_EQ(r.LateChargeKind, kLateChargeFixedAmount);
    EXPECT_FALSE(info_.Accepted());
}

TEST_F(AprInfoTest, ResetEmptiesOnlyTheShownBorrowerAndARefusedOkStoresNothing) {
    // before is a copy, so the later checks show that neither ResetBorrower nor a refused Accept
    // touches the account record.
    const TAccountInfo before = account_;
    info_.ResetBorrower();
    EXPECT_EQ(info_.Block.Borrower, TAccountInfo{});
    EXPECT_EQ(info_.Block.Creditor.Name, "First Thrift Bank");
    EXPECT_EQ(account_, before);

    // With every borrower field empty, the first name is the field reported, and focus goes to it.
    const TAprInfoCheck check = info_.Accept();
    EXPECT_EQ(check.Message, "First Name is Required");
    EXPECT_EQ(check.Focus, TAprInfoFocus::FirstName);
    EXPECT_FALSE(info_.Accepted());
    EXPECT_EQ(account_, before);
}

TEST_F(AprInfoTest, APremiumWithoutAnInsuranceKindIsRefused) {
    // Clearing Credit Life leaves a premium with no insurance kind checked; the changed creditor
    // name shows that a refused Accept leaves the stored default alone.
    info_.Block.Requirements.CreditLife = false;
    info_.Block.Requirements.PropertyInsurancePremium = "$ 120.00";
    info_.Block.Creditor.Name = "Changed Bank";
    const TAprInfoCheck check = info_.Accept();
    EXPECT_EQ(check.Message, "Premium should be checked ");
    EXPECT_EQ(check.Focus, TAprInfoFocus::CreditLife);
    EXPECT_EQ(regIni_.DefaultText("Creditor"), "First Thrift Bank");

    // Any one kind is enough: Credit Disability alone lets the check pass.
    info_.Block.Requirements.CreditDisability = true;
    EXPECT_TRUE(info_.Accept().Passed());
}

TEST_F(AprInfoTest, OkStoresTheBorrowerAndTheCreditorForTheNextStatement) {
    info_.ResetBorrower();
    info_.Block.Borrower.FirstName = "Grace";
    info_.Block.Borrower.LastName = "Hopper";
    info_.Block.Creditor.Name = "Harbour Credit Union";
    info_.Block.Creditor.Zip = "02139";
    ASSERT_TRUE(info_.Accept().Passed());
    EXPECT_TRUE(info_.Accepted());
    EXPECT_EQ(account_.FirstName, "Grace");
    EXPECT_EQ(account_.LastName, "Hopper");
    // City is empty because ResetBorrower cleared it and Accept copies the whole shown borrower,
    // not only the fields that were edited.
    EXPECT_EQ(account_.City, "");
    // The account number is not one of the dialog's fields.
    EXPECT_EQ(account_.AccountNumber, "A-17");
    // The stored creditor is read back as a written value under the main key, so that key is
    // selected first.
    regIni_.SetCurrentSubKey(TStRegIniEx::MainKey);
    EXPECT_EQ(regIni_.ReadString("Creditor", ""), "Harbour Credit Union");
    EXPECT_EQ(regIni_.ReadString("Creditor ZIP", ""), "02139");

    // A second buffer over the same account and settings shows what the next Load starts from.
    TbufAprInfo next(account_, regIni_);
    next.Load();
    EXPECT_EQ(next.Block.Creditor.Name, "Harbour Credit Union");
    EXPECT_EQ(next.Block.Borrower.FirstName, "Grace");
}

TEST(AprInfoLateCharge, TheSymbolFollowsTheKind) {
    // kLateChargeItems is indexed by the same kind constants that LateChargeSymbol takes.
    EXPECT_EQ(LateChargeSymbol(kLateChargePercentOfPayment), "%");
    EXPECT_EQ(LateChargeSymbol(kLateChargeFixedAmount), "$");
    EXPECT_EQ(kLateChargeItems[kLateChargePercentOfPayment], "% of Payment");
}

}  // namespace
}  // namespace qv
