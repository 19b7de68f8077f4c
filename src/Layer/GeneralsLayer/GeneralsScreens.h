// Registers what the generals family offers other screens: the general's
// card that MainLayer.Cardface opens (the detail screen of an owned general
// or the info card of a preview record).
#pragma once

void ZUVORegisterGeneralsScreens();
