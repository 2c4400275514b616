/*
 * Holds one process-wide Dateischutz in a function-local static; setzeDateischutz swaps it,
 * geschuetzteDatei asks it or answers empty.
 */
#include "platform/dateischutz.h"

#include <utility>

namespace text {

namespace {
Dateischutz& schutz() {
    static Dateischutz s;
    return s;
}
}  // namespace

Dateischutz setzeDateischutz(Dateischutz neu) { return std::exchange(schutz(), std::move(neu)); }

std::string geschuetzteDatei(const std::string& pfad) { return schutz() ? schutz()(pfad) : std::string(); }

}  // namespace text
