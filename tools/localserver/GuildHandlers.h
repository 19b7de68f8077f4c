// World-mode functions of the guild, kept per run: the guilds of the world
// file's "guild" member ("guilds": records with their "members"; "recommend":
// the ids offered to a player without a guild), and each account's own
// standing (its member row and ClubPersonRecord). Sign-in, donations,
// rice, positions, notice, join power, buildings, skills and goods change
// that state or are refused with a message; the server time follows the
// world player's ts from the first call.
#pragma once

#include <memory>
#include <string>

#include "tools/localserver/World.h"

namespace localserver {

// Registers getMyClub, checkinClub, findClub, createClub, joinClub,
// setClubzhanli, setClubNote, getGuildBuff, getDonateLeft, donateclub,
// getClubMember, sendClubRice, sendClubRiceQuick, getClubRice,
// getClubRiceQuick, setMemberPos, exitClub, delMember, upMember,
// downMember, changeClub, schoolclub, shopclub, clubskill, clubexchange,
// donateRank, and the guild boss's openBoss and encourageAtk.
void installGuildHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir);

} // namespace localserver
