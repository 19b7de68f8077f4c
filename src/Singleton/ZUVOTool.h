// The toolkit of global helpers that nearly every screen calls, one header
// per theme:
//   ZUVOFormat            splitting, 万/亿 numbers, durations, name check, word mask
//   ZUVOItems             item accounting (gains and costs of every item id)
//   ZUVOEquipment         equipment lists, sorting, scores
//   ZUVOEquipmentGrowth   one-key strengthening, discounts, material lists
//   ZUVOGenerals          generals model and refresh by request
//   ZUVOCheckState        the red-dot check (the rules live with their families)
//   ZUVOBackLayerControl  back stack and back button
//   ZUVOEvents            the common refresh events
//   ZUVOSound             music, effects, sprite-sheet loading
//   ZUVOIcons             icon, frame, colour and picture rules
//   ZUVOButtons           press feedback, tooltips, labels, padlocks, badges
//   ZUVOEffects           frame animations, floating texts, stamps, reveals
//   ZUVORewards           the reward presentation
//   ZUVOAttributePanel    the attribute detail panels
//   ZUVOLogout            log-out reset and shared prompts
//   ZUVOServices          the services other families offer (Services/)
#pragma once

#include "Singleton/ZUVOAttributePanel.h"
#include "Singleton/ZUVOBackLayerControl.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEquipmentGrowth.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
