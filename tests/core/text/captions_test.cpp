/*
 * Tests the text helpers for captions and copied text: removing accelerator ampersands, filling
 * string lists, the report tab width for a font size, and the aligned text copied from a
 * calculator.
 */
#include "core/text/captions.h"

#include <gtest/gtest.h>

#include <array>

#include "core/text/copy_text.h"
#include "core/text/item_lists.h"

namespace qv {
namespace {

// Only the first & character is removed, whatever follows it. In P&&I &Payment the first of the
// pair goes and everything after it stays.
TEST(StripAccelerator, RemovesOnlyTheFirstAmpersand) {
    EXPECT_EQ(StripAccelerator("&Amount of Loan:"), "Amount of Loan:");
    EXPECT_EQ(StripAccelerator("P&&I &Payment:"), "P&I &Payment:");
    EXPECT_EQ(StripAccelerator("Quick Save && Load"), "Quick Save & Load");
    EXPECT_EQ(StripAccelerator("No accelerator"), "No accelerator");
    EXPECT_EQ(StripAccelerator(""), "");
}

TEST(FillStringList, CreatesClearsAndFillsInOrder) {
    std::unique_ptr<std::vector<std::string>> list;
    // A null pointer gets a new vector. The second fill keeps the same vector, clears it, and
    // refills it.
    FillStringList(list, std::array{"Arrears", "Advance"});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, (std::vector<std::string>{"Arrears", "Advance"}));

    auto* const same = list.get();
    FillStringList(list, std::vector<std::string>{"No", "Yes", "Maybe"});
    EXPECT_EQ(list.get(), same);
    EXPECT_EQ(*list, (std::vector<std::string>{"No", "Yes", "Maybe"}));

    std::vector<std::string> plain{"old"};
    // A plain vector is overwritten too; kPaymentTimingItems holds Arrears then Advance.
    FillStringList(plain, kPaymentTimingItems);
    EXPECT_EQ(plain, (std::vector<std::string>{"Arrears", "Advance"}));
}

TEST(ReportValueTab, WidensTheColumnsWithTheFontSize) {
    // Sizes up to 8 give 1.5, and each further pair of sizes adds 0.5 up to 14. Sizes of 15 and
    // above give 3.25, and so does 0, which is not treated as small.
    const std::array<std::pair<int, double>, 12> cases = {{{1, 1.5},
                                                           {8, 1.5},
                                                           {9, 2.0},
                                                           {10, 2.0},
                                                           {11, 2.5},
                                                           {12, 2.5},
                                                           {13, 3.0},
                                                           {14, 3.0},
                                                           {15, 3.25},
                                                           {16, 3.25},
                                                           {72, 3.25},
                                                           {0, 3.25}}};
    for (const auto& [size, tab] : cases) {
        EXPECT_DOUBLE_EQ(ReportValueTab(size), tab) << "font size " << size;
    }
}

TEST(CalculatorCopyText, AlignsLabelsAndValuesUnderTheTitle) {
    // Labels lose their ampersand and sit left in 24 columns, then a space, then the value right
    // in 16, so each line is 41 characters. A blank line follows the title, and every line ends in
    // CRLF.
    const std::array<CaptionValue, 2> lines = {
        {{"&Amount of Loan:", "$100,000.00"}, {"Number of Pa&yments:", "360"}}};
    EXPECT_EQ(CalculatorCopyText("Loan Calculator 1", lines),
              "Loan Calculator 1\r\n"
              "\r\n"
              "Amount of Loan:               $100,000.00\r\n"
              "Number of Payments:                   360\r\n");
}

}  // namespace
}  // namespace qv
