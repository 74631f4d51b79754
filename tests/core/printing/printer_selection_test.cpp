/*
 * Checks how a saved printer text picks an entry from a fixed list of five, using a table of
 * cases. An exact pass runs before a case-insensitive containment pass, and a miss returns the
 * current index. Also checks how PrinterEntry shows its text and how PrinterDevice starts on a
 * given default, keeps its choice and rejects an empty list.
 */
#include "core/printing/printer_selection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/printing/printer_device.h"

namespace qv {
namespace {

// Two entries share a name on different ports, so the cases can tell matching the whole text from
// matching the first entry of a name; the PDF entry has no port.
const std::vector<PrinterEntry> kPrinters = {
    {"Office Laser", "ipp://office"},  {"HP LaserJet 4", "LPT1:"}, {"HP LaserJet 4", "usb://hp"},
    {"Label printer", "lpd://labels"}, {kPdfPrinterName, ""},
};

struct SelectionCase {
    const char* saved;
    // Index returned when nothing matches.
    std::size_t current;
    std::size_t expected;
};

class SelectSavedPrinterTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectSavedPrinterTest, PicksTheEntryOrKeepsTheCurrentOne) {
    EXPECT_EQ(SelectSavedPrinter(kPrinters, GetParam().saved, GetParam().current),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Passes, SelectSavedPrinterTest,
                         ::testing::Values(
                             // exact pass: with a port the whole entry text must match
                             SelectionCase{"HP LaserJet 4 on usb://hp", 0, 2},
                             // exact pass: without a port the first printer of that name
                             SelectionCase{"HP LaserJet 4", 0, 1}, SelectionCase{"PDF file", 0, 4},
                             // containment pass, ignoring case
                             SelectionCase{"laserjet", 4, 1}, SelectionCase{"ON LPD", 0, 3},
                             SelectionCase{"Label printer on lpd://other", 0, 0},
                             // no hit keeps the current printer
                             SelectionCase{"Default Printer", 3, 3}, SelectionCase{"", 2, 2}));

TEST(PrinterEntry, ShowsPrinterOnPort) {
    // Text joins name and port with " on ", and an entry without a port shows only its name.
    EXPECT_EQ(kPrinters[1].Text(), "HP LaserJet 4 on LPT1:");
    EXPECT_EQ(kPrinters[4].Text(), "PDF file");
}

TEST(PrinterDevice, StartsOnTheSystemDefaultAndKeepsSelections) {
    PrinterDevice device(kPrinters, 3);
    EXPECT_EQ(device.CurrentIndex(), 3u);
    // A miss returns false and leaves the device on its starting entry.
    EXPECT_FALSE(device.SelectSaved("Default Printer"));
    EXPECT_EQ(device.Current(), kPrinters[3]);
    EXPECT_TRUE(device.SelectSaved("HP LaserJet 4 on usb://hp"));
    EXPECT_EQ(device.CurrentIndex(), 2u);
    // An index past the end of the list leaves the current entry unchanged.
    device.Select(99);
    EXPECT_EQ(device.CurrentIndex(), 2u);
    device.Select(0);
    EXPECT_EQ(device.Current(), kPrinters[0]);
    EXPECT_EQ(device.SystemDefault(), kPrinters[3]);
}

TEST(PrinterDevice, NeedsAtLeastOneEntry) {
    // An empty list throws, while a default index past the end of a one-entry list falls to entry
    // 0.
    EXPECT_THROW(PrinterDevice({}, 0), std::invalid_argument);
    const PrinterDevice device({{kPdfPrinterName, ""}}, 7);
    EXPECT_EQ(device.CurrentIndex(), 0u);
}

}  // namespace
}  // namespace qv
