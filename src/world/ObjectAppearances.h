#pragma once
// How the object lists see an object's sprite when picking: whether it is shown, and whether
// a window point falls in its type's select box (or else its screen rectangle, edges
// included) for a camera.

class Camera;
class GameObject;

bool appearanceShown(GameObject* object);
bool appearanceHit(GameObject* object, Camera* camera, float x, float y);
