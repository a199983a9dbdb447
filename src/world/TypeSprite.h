#pragma once
// An effect's sprite made from its type's appearance id, with the effect's own error codes.

#include <cstdint>

#include "render/AppearanceTypeList.h"

class AppearanceOwner;

// What making a sprite answers when it fails, in the effect's own codes.
struct TypeSpriteErrors {
  int32_t noType;    // no appearance type of that id
  int32_t noMemory;  // no sprite could be made
  int32_t wrongKind; // the id is of another kind of sprite
};

// Makes `sprite` for `owner` from appearance `appearanceId`, whose top byte must be `kind`: 0,
// one of `errors` (giving the appearance type's count back), or the sprite's own set-up code.
// Once made, the sprite holds the type's count and gives it back when destroyed.
template <typename Sprite>
int32_t makeTypeSprite(uint32_t appearanceId, uint32_t kind, AppearanceOwner* owner,
                       Sprite*& sprite, const TypeSpriteErrors& errors) {
  AppearanceType* appearanceType = appearanceTypeList.getAppearance(appearanceId, 0);
  if (appearanceType == nullptr)
    return errors.noType;
  if ((appearanceId >> 24) != kind) {
    appearanceTypeList.removeAppearance(appearanceType);
    return errors.wrongKind;
  }
  sprite = new Sprite;
  if (sprite == nullptr) {
    appearanceTypeList.removeAppearance(appearanceType);
    return errors.noMemory;
  }
  return sprite->init(appearanceType, owner);
}
