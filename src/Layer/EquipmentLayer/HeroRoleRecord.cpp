/*
 * Sends getUinfo and, in its success callback, replaces Role with the whole reply.
 */
#include "Layer/EquipmentLayer/HeroRoleRecord.h"

#include "Network/ZUVOCall.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOLanguage.h"

void HeroRoleRecord::getRoleInforamtion()
{
    ZUVOCall("getUinfo").refused(ZUVOGetLanguage("ID5005")).promptFor(2).send([](const ServerResponse& reply) {
        Role = reply.json();
    });
}
