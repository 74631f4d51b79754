/*
 * Keeps a registry from calculator kind to the factory that builds its window.
 * RegisterCalculatorFactory fills it, and FactoryFor and IsAvailable read it; the file also finds
 * a kind's table entry and lists the settings stems made at start-up.
 */
#include "app/shell/calculator_kinds.h"

#include <algorithm>
#include <map>

namespace qv {

namespace {

// A function-local static, so the map exists on first use, whichever registration comes first.
std::map<CalculatorKind, CalculatorFactory>& Factories() {
    static std::map<CalculatorKind, CalculatorFactory> factories;
    return factories;
}

}  // namespace

const CalculatorKindInfo& KindInfo(CalculatorKind kind) {
    return *std::find_if(kCalculatorKinds.begin(), kCalculatorKinds.end(),
                         [kind](const CalculatorKindInfo& info) { return info.kind == kind; });
}

std::vector<QString> StartupSubkeyStems() {
    std::vector<QString> stems;
    for (const auto& info : kCalculatorKinds) {
        stems.push_back(QString::fromUtf8(info.name));
    }
    // This stem sits after the ten kind names.
    stems.push_back(QStringLiteral("Amortization Schedule Settings"));
    return stems;
}

const CalculatorFactory& FactoryFor(CalculatorKind kind) {
    // Returned when a kind has no entry: an empty factory that converts to false.
    static const CalculatorFactory none;
    const auto found = Factories().find(kind);
    return found == Factories().end() ? none : found->second;
}

bool IsAvailable(CalculatorKind kind) {
    return static_cast<bool>(FactoryFor(kind));
}

void RegisterCalculatorFactory(CalculatorKind kind, CalculatorFactory factory) {
    if (factory) {
        Factories()[kind] = std::move(factory);
    } else {
        Factories().erase(kind);
    }
}

}  // namespace qv
