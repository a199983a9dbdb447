#pragma once
// Damage diagrams cut from the sample models: a unit's silhouette rendered to fill the picture
// and its pixels split into the body locations by region. The unit bar's icons keep the
// rendered colours; the data view recolours the same cuts.

#include <cstdint>
#include <vector>

#include "model/Canvas.h"
#include "model/SpriteRender.h"
#include "model/WalkerArt.h"

// One location per entry, in the colours the model rendered it (clearColour elsewhere).
// Neighbouring locations may share pixels; the later entry is the one drawn on top.
using LocationCuts = std::vector<Picture>;

// A walking machine standing: head, centre, left and right torso, left and right arm, left and
// right leg. From the front the machine's left is the picture's right; from behind, its left.
LocationCuts walkerCut(const WalkerType& type, const SpriteFrame& frame, bool fromBehind);
// The frame (scale and hot spot) in which the standing machine fills a picture of that size,
// seen from either side.
SpriteFrame fittedWalkerFrame(const WalkerType& type, int32_t width, int32_t height);

// A sample ground vehicle (its type id) seen from above, front at the top: front, left, right,
// rear and turret. A vehicle without a turret keeps that location in the middle of its hull.
LocationCuts vehicleCut(int32_t typeId, int32_t width, int32_t height);

// An infantry squad from the front: `soldiers` troopers side by side in one picture.
Picture squadCut(int32_t soldiers, int32_t width, int32_t height);

// The picture as one run-length shape, hot spot at its top-left corner.
std::vector<uint8_t> diagramShape(const Picture& picture);
