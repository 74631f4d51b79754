#pragma once

#include <string>

#include "core/amortization/flex_amort_buffer.h"

namespace qv {

// The period records first..last of the schedule (indexes into the period list, both included;
// the range is cut to the list) as comma-separated values: the line
// "#/YR,Date,Payment,Principal,Interest,Balance", then one line per record with its label, its
// date as YYYY-MM-DD (empty for no date) and its figures in the shortest form that reads back
// to the same double. A field is quoted only when it holds a comma, a quote or a line break;
// lines end with "\r\n".
std::string ScheduleCsv(const TbufFlexAmort& buffer, int first, int last);

}  // namespace qv
