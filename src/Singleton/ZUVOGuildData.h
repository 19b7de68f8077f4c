// Guild state kept client-wide beside the guild records of ZUVOData.h.
#pragma once

#include <array>
#include <cstdint>

// End times (server seconds) of the three altar buffs this client bought or
// saw; a purchase does not reach the guild record. Reset at log-out.
inline std::array<int64_t, 3> AltarGuildTime{};
