#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace qv {

// The facts about this computer that the about box lists, label first.
using SystemFact = std::pair<QString, QString>;
std::vector<SystemFact> SystemFacts();

// "1,234 of 5,678 in KB"
QString MemoryText(long long freeKb, long long totalKb);

}  // namespace qv
