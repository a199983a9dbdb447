#include "world/Explosion.h"

int32_t ExplosionType::init(File*, uint32_t) { return 0; }
int32_t ExplosionType::readBlocks(VarEzaFile*) { return 0; }
BaseObject* ExplosionType::createInstance() { return makeInstance<Explosion>(); }
int32_t ExplosionType::handleCollision(GameObject*, GameObject*) { return 0; }

Explosion::~Explosion() { Explosion::destroy(); }
int32_t Explosion::init(ObjectType* type) { return BigGameObject::init(type); }
int32_t Explosion::init() { return 0; }
void Explosion::destroy() {}
int32_t Explosion::update() { return 0; }
void Explosion::render() {}
int32_t Explosion::handleStaticCollision() { return 0; }
int32_t Explosion::onScreen() { return 0; }
Appearance* Explosion::getAppearance() { return nullptr; }
Appearance* Explosion::getAppearancePtr() { return nullptr; }

GameObject* CreateExplosion(int32_t, const vector_3d&, float, float) { return nullptr; }
