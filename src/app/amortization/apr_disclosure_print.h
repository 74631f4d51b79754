#pragma once

class QWidget;

namespace qv {

class ReportObject;
class TbufFlexAmort;
class TrptAPRDisclosure;

// Gives `report` the statement's page set-up and draws `statement` (which must outlive the
// report's run) dated today.
void SetUpDisclosureReport(ReportObject& report, const TrptAPRDisclosure& statement);

// "&APR Disclosure": asks for the disclosure information over `owner` and, on OK, prints the
// statement of `loan` through the print dialog and the preview. Errors are shown there and
// print nothing.
void RunAprDisclosure(QWidget* owner, TbufFlexAmort& loan);

}  // namespace qv
