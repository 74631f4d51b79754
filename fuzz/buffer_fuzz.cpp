/*
 * Runs a step, turning a std::exception into false and letting any other exception escape.
 */
#include "fuzz/buffer_fuzz.h"

#include <exception>

namespace qv::fuzz {

bool Guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace qv::fuzz
