#include "world/Bullet.h"

int32_t BulletType::init(File*, uint32_t) { return 0; }
int32_t BulletType::readBlocks(VarEzaFile*) { return 0; }
BaseObject* BulletType::createInstance() { return makeInstance<Bullet>(); }

Bullet::~Bullet() { Bullet::destroy(); }
int32_t Bullet::init(ObjectType* type) { return BigGameObject::init(type); }
void Bullet::destroy() {}
int32_t Bullet::update() { return 0; }
void Bullet::render() {}
int32_t Bullet::isVisible() { return 0; }
void Bullet::connect(GameObject*, const vector_3d&, int32_t) {}
void Bullet::setTargetPosition(const vector_3d&) {}
void Bullet::setOwner(BaseObject*) {}
void Bullet::setTarget(BaseObject*) {}
GameObject* Bullet::getOwner() const { return nullptr; }
GameObject* Bullet::getTarget() const { return nullptr; }
int32_t Bullet::addShot(const _WeaponShotInfo&) { return 0; }
