#pragma once

#include "core/Errors.h"

namespace tolvaris {

/// Game data that no fight can be played with, such as an unknown targeting value or a missing buff.
/// It leaves the fight as far as the turn got.
class CombatDataError : public Error {
public:
    using Error::Error;
};

} // namespace tolvaris
