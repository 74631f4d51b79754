#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/calculators/calculator_buffer.h"

namespace qv {

// What the advisors' buffers add to a calculator's: the narrative of the last analysis and a
// data file of the whole record.
class TbufAdvisor : public TbufCalculator {
  public:
    using TbufCalculator::TbufCalculator;

    // The narrative of the last analysis, line by line; empty before the first. Loading a file
    // keeps it.
    const std::vector<std::string>& Narrative() const { return narrative_; }

    // The whole record, page texts and captions included. A file-system failure raises
    // std::filesystem::filesystem_error.
    virtual void SaveToFile(const std::filesystem::path& path) const = 0;
    // Takes the texts, captions and values of the advisor's file. A file of another kind or
    // version, or one with anything out of range, raises AdvisorError 124 and changes nothing;
    // one that cannot be read raises std::filesystem::filesystem_error.
    virtual void LoadFromFile(const std::filesystem::path& path) = 0;

  protected:
    std::vector<std::string> narrative_;
};

}  // namespace qv
