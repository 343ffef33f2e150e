#pragma once
// Holding one stay for the rest of a transaction, so that the saves which
// must see each other's rows of that stay (the ward's orders, its discharge
// order) take their turns rather than cross.

namespace sql {
class Save;
}

namespace chart {

struct Stay;

// Rewrites the stay's own row (its admission's or its visit's) unchanged,
// inside the caller's save: another workstation holding the same
// stay, or writing a pending line for it, waits here until this one ends,
// then reads what it wrote. Whatever the caller tests after the hold is
// still true when it commits. Throws sql::SqlError, holding nothing, when
// the stay is not on file.
void holdStay(sql::Save& s, const Stay& stay);

}  // namespace chart
