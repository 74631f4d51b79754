#pragma once

#include <vector>

namespace qv {

// Root of every schedule: an ordered list of records, index 0 first.
template <typename Record>
class TAbstractSchedule {
  public:
    using TRecordList = std::vector<Record>;

    virtual ~TAbstractSchedule() = default;

    // Number of records minus one (-1 when there are none).
    virtual int LastIndex() const = 0;
    // Replaces the records of `target` by copies of this schedule's records.
    virtual void CopyTo(TRecordList* target) const = 0;
    virtual void CopyRecord(const Record& source, Record* target) const = 0;

    const TRecordList& RecordList() const { return Records; }

  protected:
    TRecordList Records;
};

}  // namespace qv
